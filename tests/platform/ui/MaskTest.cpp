/*
 * Renders real frames, saves each as a screenshot and reads single pixels back to check clipping
 * by a Mask and the drawing of sliced images. Every change needs a new shot before its effect can
 * be seen. Test points are chosen so that a wrong result gives a different colour.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "UiTestFixture.h"
#include "platform/engine/Sprite.h"
#include "platform/render/PixelBuffer.h"
#include "platform/ui/Mask.h"

using namespace engine;

namespace {

class MaskTest : public UiTest {
protected:
    // Runs a frame first, so changes made since the last shot are drawn. The checks are EXPECT
    // because googletest's ASSERT macros cannot be used in a function that returns a value.
    PixelBuffer Shot() {
        engine.RunFrames(1);
        std::string path = (dir.Path() / "shot.png").string();
        EXPECT_TRUE(engine.Get().GetRenderer()->SaveScreenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        EXPECT_NE(loaded, nullptr);
        PixelBuffer out = PixelBuffer::FromSurface(loaded);
        SDL_FreeSurface(loaded);
        return out;
    }
    // RGB at screen x and y measured from the bottom, as the UI places things.
    static uint32_t Rgb(const PixelBuffer& p, int x, int yUp) {
        // Image rows count from the top, so y is flipped: in an image 960 high, y 200 is row 759.
        // The mask drops alpha.
        return p.At(x, p.height - 1 - yUp) & 0xFFFFFF;
    }
    testing_support::TempDir dir;
};

TEST_F(MaskTest, ChildrenAreClippedToTheMaskRect) {
    auto* view = Panel(canvas, "View", {100, 100, 200, 200}, Color::FromHex(0x0000FF))->GetGameObject();
    auto* mask = view->AddComponent<Mask>();
    // Spans x 50 to 450 on screen while the mask spans 100 to 300, so the points at x 80 and 320
    // lie on the child but outside the mask.
    Panel(view, "Wide", {-50, 50, 400, 100}, Color::FromHex(0xFF0000));
    Panel(canvas, "Outside", {400, 100, 50, 50}, Color::FromHex(0x00FF00));

    PixelBuffer p = Shot();
    EXPECT_EQ(Rgb(p, 200, 200), 0xFF0000u) << "the child inside the mask";
    EXPECT_EQ(Rgb(p, 120, 120), 0x0000FFu) << "the mask's own graphic";
    EXPECT_EQ(Rgb(p, 80, 200), 0xFFF4E6u) << "child cut left of the mask";
    EXPECT_EQ(Rgb(p, 320, 200), 0xFFF4E6u) << "child cut right of the mask";
    EXPECT_EQ(Rgb(p, 420, 120), 0x00FF00u) << "a later sibling outside is not clipped";

    mask->SetShowMaskGraphic(false);
    p = Shot();
    // The same colour as where the child was cut away, so nothing is drawn here; the child must
    // still appear.
    EXPECT_EQ(Rgb(p, 120, 120), 0xFFF4E6u) << "hidden mask graphic";
    EXPECT_EQ(Rgb(p, 200, 200), 0xFF0000u);
}

TEST_F(MaskTest, SlicedImagesKeepTheirBordersAndNativeSizeIsTheSprite) {
    // 30x30: a 10 px red frame around a blue middle.
    std::vector<uint32_t> px(30 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            px[static_cast<size_t>(y * 30 + x)] =
                (x < 10 || x >= 20 || y < 10 || y >= 20) ? 0xFFFF0000u : 0xFF0000FFu;
    auto sprite = Sprite::Create("frame", 30, 30, px, {0.5f, 0.5f}, {10, 10, 10, 10});
    Image* image = Panel(canvas, "Frame", {100, 100, 300, 120});
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);

    PixelBuffer p = Shot();
    // The image covers x 100 to 400. Plain stretching would make the 10 px border 100 wide, and x
    // 115 would be red.
    EXPECT_EQ(Rgb(p, 105, 160), 0xFF0000u) << "left border stays 10 px";
    EXPECT_EQ(Rgb(p, 115, 160), 0x0000FFu) << "the middle starts after it";
    EXPECT_EQ(Rgb(p, 384, 160), 0x0000FFu);
    EXPECT_EQ(Rgb(p, 395, 160), 0xFF0000u) << "right border";
    EXPECT_EQ(Rgb(p, 250, 105), 0xFF0000u) << "bottom border";
    EXPECT_EQ(Rgb(p, 250, 214), 0xFF0000u) << "top border";
    // A sliced image prefers just its borders, 10 + 10 each way, whereas the native size below is
    // the full sprite.
    EXPECT_EQ(image->PreferredSize(), glm::vec2(20, 20));

    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->Size(), glm::vec2(30, 30));
}

}  // namespace
