/*
 * Draws small UI scenes with a 540x960 HeadlessRenderer, saves them as PNG files, loads these back
 * and compares single pixels with expected colours. Tests lay out boxes on the canvas, then call
 * Shot(), which runs a frame before saving, and check points with ExpectColor(). Boxes are
 * measured in canvas units from the bottom-left, pixels from the top-left, so a canvas height u
 * lies at pixel row 960 - u / 2. The screen size is shared state that outlives a test, so the
 * fixture resets it afterwards.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/ShapeRaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

constexpr Color kRed = Color::FromHex(0xFF0000);
constexpr Color kBlue = Color::FromHex(0x0000FF);

// Signed, so that ExpectColor can subtract two channels before taking the absolute value.
struct Rgb {
    int r, g, b;
};

// A 540x960 headless engine with one 1080x1920-reference canvas (so one canvas unit is half a pixel).
class HeadlessRendererTest : public ::testing::Test {
protected:
    HeadlessRendererTest() : engine(std::make_unique<HeadlessRenderer>(540, 960)) {}
    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }
    // One test resizes the screen; without the reset its size could carry over into the next test.
    void TearDown() override { Screen::Reset(); }

    // A box placed from the canvas' bottom-left corner, in canvas units.
    static GameObject* Box(GameObject* parent, const char* name, Rect r) {
        auto* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        // With both anchors on the same point the size delta is the box's full size, and with the
        // pivot at its own bottom-left corner the anchored position is that corner. Other anchors
        // or another pivot would shift every pixel the tests expect.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(r.Size());
        rt->SetAnchoredPosition(r.Min());
        return g;
    }
    // No sprite is set, so the image paints its whole rectangle in one flat colour.
    Image* AddImage(GameObject* parent, const char* name, Rect r, Color c) {
        auto* image = Box(parent, name, r)->AddComponent<Image>();
        image->SetColor(c);
        return image;
    }

    // Saves a screenshot and reads it back as 0xAARRGGBB pixels.
    PixelBuffer Shot() {
        // The frame comes first, so that objects added or changed since the last one are laid out
        // before the picture is taken.
        engine.RunFrames(1);
        std::string path = (dir.Path() / "shot.png").string();
        EXPECT_TRUE(engine.Get().GetRenderer()->SaveScreenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        // An expectation and not an assertion, since GoogleTest's ASSERT macros cannot be used in
        // a function that returns a value.
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        PixelBuffer out = PixelBuffer::FromSurface(loaded);
        SDL_FreeSurface(loaded);
        return out;
    }
    // Screen pixel with y measured from the top, as the PNG stores it.
    static Rgb At(const PixelBuffer& p, int x, int y) {
        // Alpha is dropped: 0xFFFFF4E6 becomes 255, 244, 230.
        uint32_t v = p.At(x, y);
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>(v & 0xFF)};
    }
    // The tolerance applies to each channel separately and leaves room for rounding in blends and
    // scaling.
    static void ExpectColor(const PixelBuffer& p, int x, int y, Rgb want, const char* what,
                            int tolerance = 2) {
        Rgb got = At(p, x, y);
        EXPECT_TRUE(std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                    std::abs(got.b - want.b) <= tolerance)
            << what << " at " << x << "," << y << ": got " << got.r << "," << got.g << "," << got.b
            << " want " << want.r << "," << want.g << "," << want.b;
    }

    // The background colour, seen wherever nothing has been drawn.
    static constexpr Rgb kCream{0xFF, 0xF4, 0xE6};
    static constexpr Rgb kRedPx{255, 0, 0};
    static constexpr Rgb kBluePx{0, 0, 255};

    TempDir dir;
    TestEngine engine;
    GameObject* canvas = nullptr;
};

TEST_F(HeadlessRendererTest, ScreenshotShowsTheImageAndTextOnTheBackground) {
    // Canvas (100, 200)-(500, 500) is screen x 50..250, y 710..860 from the top.
    AddImage(canvas, "Red", {100, 200, 400, 300}, kRed);
    auto* label = Box(canvas, "Label", {100, 1400, 800, 200})->AddComponent<Text>();
    label->SetText("Tibbelot");
    label->SetFontSize(120);
    label->SetColor(Color::Black());

    PixelBuffer p = Shot();
    // Asserted before any pixel is read, since a smaller picture would put the points below
    // outside it.
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);
    ExpectColor(p, 150, 785, kRedPx, "inside the image");
    // The corner is at (50, 710). The points near the edges keep 2 to 4 pixels away from them, so
    // a softened edge cannot decide the result.
    ExpectColor(p, 52, 712, kRedPx, "near its top-left corner");
    ExpectColor(p, 47, 785, kCream, "left of it");
    ExpectColor(p, 150, 706, kCream, "above it");
    ExpectColor(p, 10, 10, kCream, "background");

    // The label's rect is screen x 50..450, y 160..260; its glyphs are dark pixels in there.
    int dark = 0;
    // Black covering a share c of a pixel leaves its red at 255 * (1 - c), so a value under 80
    // means the glyph covers more than about 69% of it. Faint glyph edges are not counted.
    for (int y = 160; y < 260; ++y)
        for (int x = 50; x < 450; ++x)
            if (At(p, x, y).r < 80) ++dark;
    EXPECT_GT(dark, 500) << "the label was drawn";
}

TEST_F(HeadlessRendererTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    AddImage(canvas, "Under", {0, 0, 400, 400}, kRed);
    // In pixels, Under spans x 0 to 200 and Over 100 to 300, so x 50 shows the first alone and x
    // 175 lies in both.
    AddImage(canvas, "Over", {200, 0, 400, 400}, kBlue);
    // An earlier root with a higher sorting order covers the right part of both.
    auto* front = GameObject::Create("Front");
    front->AddComponent<Canvas>()->SetSortingOrder(5);
    front->AddComponent<CanvasScaler>();
    // Moved ahead of the main canvas, so by sibling order it would be painted first and only its
    // sorting order can bring it to the top.
    front->SetSiblingIndex(0);
    AddImage(front, "Cover", {500, 0, 200, 400}, Color::Black());

    PixelBuffer p = Shot();
    ExpectColor(p, 50, 900, kRedPx, "only the first image");
    ExpectColor(p, 175, 900, kBluePx, "the later sibling covers the first");
    ExpectColor(p, 300, 900, {0, 0, 0}, "the higher canvas covers both");
}

TEST_F(HeadlessRendererTest, InactiveObjectsAndDisabledGraphicsAreNotDrawn) {
    AddImage(canvas, "Inactive", {0, 0, 200, 200}, kRed)->GetGameObject()->SetActive(false);
    AddImage(canvas, "Disabled", {300, 0, 200, 200}, kRed)->SetEnabled(false);
    auto* parentOff = Box(canvas, "ParentOff", {600, 0, 200, 200});
    // The child itself stays active and enabled; it has to vanish because of its parent.
    AddImage(parentOff, "Child", {0, 0, 200, 200}, kRed);
    parentOff->SetActive(false);

    PixelBuffer p = Shot();
    ExpectColor(p, 50, 910, kCream, "inactive object");
    ExpectColor(p, 200, 910, kCream, "disabled image");
    ExpectColor(p, 350, 910, kCream, "child of an inactive object");
}

// The painter tells graphics, groups, nested canvases and masks apart by their types: a subclass counts
// as its base, several groups on one object all fade it, and a disabled first canvas or mask decides.
class TintedImage : public Image {};
class SecondGroup : public CanvasGroup {};

TEST_F(HeadlessRendererTest, ComponentsCountByWhatTheyAreWhateverTheirClass) {
    auto* derived = Box(canvas, "Derived", {0, 0, 200, 200});
    derived->AddComponent<TintedImage>()->SetColor(kRed);

    auto* twoGroups = Box(canvas, "TwoGroups", {300, 0, 200, 200});
    twoGroups->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The two alphas multiply to 0.25. Over cream (255, 244, 230) red then leaves green at 244 *
    // 0.75 = 183 and blue at 230 * 0.75, about 172.
    twoGroups->AddComponent<SecondGroup>()->SetAlpha(0.5f);
    AddImage(twoGroups, "Quarter", {0, 0, 200, 200}, kRed);

    auto* offCanvas = Box(canvas, "OffCanvas", {600, 0, 200, 200});
    offCanvas->AddComponent<Canvas>()->SetEnabled(false);
    AddImage(offCanvas, "Hidden", {0, 0, 200, 200}, kRed);

    // A disabled mask does not clip; the enabled one after it does, to its own box.
    auto* masked = Box(canvas, "Masked", {0, 400, 200, 200});
    masked->AddComponent<Mask>()->SetEnabled(false);
    masked->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Twice as wide as the mask's box: it would cover pixels x 0 to 200, but the mask ends at 100.
    // So x 50 is blue and x 150 stays cream. Both points are at row 710, the middle of rows 660 to
    // 760.
    AddImage(masked, "Clipped", {0, 0, 400, 200}, kBlue);

    PixelBuffer p = Shot();
    ExpectColor(p, 50, 910, kRedPx, "an Image subclass");
    ExpectColor(p, 200, 910, {255, 183, 172}, "red at a quarter over cream", 3);
    ExpectColor(p, 350, 910, kCream, "under a disabled nested canvas");
    ExpectColor(p, 50, 710, kBluePx, "inside the enabled mask");
    ExpectColor(p, 150, 710, kCream, "outside the enabled mask");
}

TEST_F(HeadlessRendererTest, CanvasGroupAlphaBlendsTheSubtree) {
    auto* group = Box(canvas, "Group", {0, 0, 1080, 1920});
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    AddImage(group, "Half", {0, 0, 400, 400}, kRed);

    PixelBuffer p = Shot();
    // Red at 50% over cream.
    ExpectColor(p, 100, 900, {255, 122, 115}, "half-faded red", 3);
}

TEST_F(HeadlessRendererTest, FilledImagesDrawOnlyTheFilledPart) {
    // Screen squares of 200 px: x 0..200 and 300..500, y 760..960 from the top.
    Image* bar = AddImage(canvas, "Bar", {0, 0, 400, 400}, kRed);
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    // No fill origin is set for the bar, so this also pins down the default, which fills from the
    // left.
    bar->SetFillAmount(0.5f);
    Image* dial = AddImage(canvas, "Dial", {600, 0, 400, 400}, kRed);
    dial->SetType(Image::Type::Filled);
    dial->SetFillMethod(Image::FillMethod::Radial360);
    dial->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    // A quarter turn from the top, clockwise by default, covers the top-right quarter. The dial's
    // centre is at pixel (400, 860), and each of the three points checked lies in a different
    // quarter around it.
    dial->SetFillAmount(0.25f);

    PixelBuffer p = Shot();
    ExpectColor(p, 50, 860, kRedPx, "left half of the bar");
    ExpectColor(p, 150, 860, kCream, "right half of the bar");
    ExpectColor(p, 450, 800, kRedPx, "top-right quarter of the dial");
    ExpectColor(p, 350, 800, kCream, "top-left quarter");
    ExpectColor(p, 450, 920, kCream, "bottom-right quarter");
}

TEST_F(HeadlessRendererTest, SpritesAreTintedByTheImageColour) {
    ShapeStyle style;
    // The tint multiplies the sprite's colour, so on white it comes out unchanged.
    style.fill = Color::White();
    auto sprite = ShapeRaster::RoundedRect("panel", 64, 64, 16, style);
    Image* image = AddImage(canvas, "Panel", {0, 0, 400, 400}, Color::FromHex(0x7E9CFF));
    image->SetSprite(sprite);

    PixelBuffer p = Shot();
    ExpectColor(p, 100, 860, {0x7E, 0x9C, 0xFF}, "tinted white panel");
    // One pixel in from the panel's corner at (0, 760), where the rounding leaves the sprite
    // clear.
    ExpectColor(p, 1, 761, kCream, "outside the rounded corner");
}

TEST_F(HeadlessRendererTest, LayoutRunsEveryFrameWithoutDrawing) {
    auto* corner = Box(canvas, "Corner", {0, 0, 10, 10});
    auto* rt = RectTransform::Of(corner);
    // Both anchors on the parent's top-right corner, so the box follows that corner when the
    // canvas changes size.
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetAnchoredPosition({0, 0});
    engine.RunFrames(1);
    // Counted from the canvas' centre in canvas units: half of 1080x1920. That this equals the
    // screen's size in pixels is a coincidence.
    EXPECT_EQ(glm::vec2(rt->LocalPosition()), glm::vec2(540, 960));
    Screen::SetSize(1080, 1080);  // the canvas is now 1080 x 1080 at scale 1
    engine.RunFrames(1);
    EXPECT_EQ(glm::vec2(rt->LocalPosition()), glm::vec2(540, 540)) << "placed by the frame, not by a query";
}

TEST_F(HeadlessRendererTest, AFailedWriteReturnsFalseAndLogs) {
    AddImage(canvas, "Red", {0, 0, 100, 100}, kRed);
    // The capture has to exist before the save, or the error would be logged with nothing
    // listening.
    ScopedLogCapture log;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    EXPECT_FALSE(engine.Get().GetRenderer()->SaveScreenshot((dir.Path() / "missing" / "shot.png").string()));
    EXPECT_TRUE(log.Contains(LogType::Error, "shot.png"));
}

TEST_F(HeadlessRendererTest, WorksWithoutAnyDisplay) {
    // The renderer must never touch the video subsystem.
    engine.RunFrames(3);
    Shot();
    // SDL_WasInit returns those of the given subsystems that are running, so 0 means video was not
    // started by the frames or by the screenshot.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
}

}  // namespace
