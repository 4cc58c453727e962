#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/boot/Scenes.h"
#include "core/data/tables/CharacterType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/PixelBuffer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// The title greets the player with one of the game's own species, drawn from its shapes like the pet
// in the rooms, not with an emoji stand-in.
TEST(TitleSceneTest, ShowsOneOfTheGamesOwnSpecies) {
    testing_support::TestEngine engine;
    boot::RegisterScenes();
    SceneManager::LoadScene("Title");
    engine.RunFrames(1);
    GameObject* canvas = SceneManager::GetActiveScene()->FindRoot("TitleCanvas");
    ASSERT_NE(canvas, nullptr);
    GameObject* pet = canvas->Find("Pet");
    ASSERT_NE(pet, nullptr);
    auto* image = pet->GetComponent<Image>();
    ASSERT_NE(image, nullptr) << "the pet is a picture, not a text";
    ASSERT_NE(image->GetSprite(), nullptr);
    const std::string name = image->GetSprite()->Name();
    const std::string prefix = "thumbnail_";
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    EXPECT_TRUE(CharacterTypeFromName(name.substr(prefix.size()))) << name << " is no species";
    EXPECT_GE(pet->GetComponent<RectTransform>()->Rect().width, 300.f)
        << "large enough to be the title's face";
    for (Text* text : canvas->GetComponentsInChildren<Text>(true))
        for (const char* emoji : {"🐣", "🐥", "🐤", "🐱", "🐶"})
            EXPECT_EQ(text->GetText().find(emoji), std::string::npos)
                << text->GetGameObject()->Name() << ": " << text->GetText();
}

// Drawn as large as the title shows it, a species' portrait keeps its soft ground shadow whole: nothing
// reaches its own bounds, and the shadow fades out instead of ending on a hard edge.
TEST(TitleSceneTest, ThePortraitShadowFadesOutInsideItsBounds) {
    for (const int c : {0, 13, 17}) {
        const std::string name = "thumbnail_" + std::string(kCharacterTypeNames[static_cast<size_t>(c)]);
        SCOPED_TRACE(name);
        auto sprite = SpriteRegistry::Get(name);
        ASSERT_NE(sprite, nullptr);
        const int side = 520;
        PixelBuffer drawn(side, side);
        drawn.pixels = sprite->DrawAt(side, side);
        const auto alpha = [&](int x, int y) { return static_cast<int>(drawn.At(x, y) >> 24); };
        int edge = 0;
        for (int i = 0; i < side; ++i)
            edge = std::max({edge, alpha(i, 0), alpha(i, side - 1), alpha(0, i), alpha(side - 1, i)});
        EXPECT_LE(edge, 2) << "something is cut off by the sprite's bounds";
        // Below the lowest opaque row lies only the shadow: neighbouring pixels there differ a little.
        int body = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (alpha(x, y) >= 200) body = y;
        int step = 0;
        for (int y = body + 4; y < side; ++y)
            for (int x = 0; x + 1 < side; ++x) step = std::max(step, std::abs(alpha(x, y) - alpha(x + 1, y)));
        EXPECT_LE(step, 4) << "the shadow ends on a hard edge";
    }
}

}  // namespace
