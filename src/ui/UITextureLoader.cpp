#include "ui/UITextureLoader.h"

#include <chrono>
#include <exception>
#include <vector>

#include "core/Logger.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/SpriteRasters.h"

std::string UITextureLoader::ThumbnailSpriteName(CharacterType type) {
    return "thumbnail_" + std::string(CharacterTypeName(type));
}

std::string UITextureLoader::TiredThumbnailSpriteName(CharacterType type) {
    return "thumbnail_tired_" + std::string(CharacterTypeName(type));
}

void UITextureLoader::StartProcess() {
    if (_loading.Valid() && !_loading.IsDone() && !_loading.IsCancelled()) return;
    _loading = StartRoutine([this] { return Load(); });
}

std::shared_ptr<CustomizableAsyncOperation> UITextureLoader::GetAsyncOperation() {
    if (isLoaded) return CustomizableAsyncOperation::Completed();
    // The start-up queue may outlive this object; a destroyed loader reads as not loaded.
    engine::Ref<UITextureLoader> self(this);
    return CustomizableAsyncOperation::Create([self] { return self && self->isLoaded; },
                                              [self] { return self && self->isLoaded ? 1.f : 0.f; });
}

engine::Task<> UITextureLoader::Load() {
    // One step per frame, so the start-up never stalls on one large folder. A step that fails is logged
    // and the loading goes on: the start-up waits for it to end.
    auto step = [this](auto&& work) {
        try {
            work();
        } catch (const std::exception& e) {
            CustomLogger::Logger::LogException(e, this);
        }
    };
    // Registering is cheap: bitmaps are drawn on worker threads, queued here in the order the game
    // is likely to show them, at the size the screen's canvas scale gives the sprite's own size.
    co_await engine::NextFrame();
    step([this] {
        LoadUISprites();
        LoadThumbnails();
        for (const auto& [name, sprite] : UiTexturesDic) Prefetch(sprite);
    });
    co_await engine::NextFrame();
    step([this] { LoadFolder(kFoodFolder); });
    co_await engine::NextFrame();
    step([this] {
        LoadFolder(kMissionFolder);
        for (const auto& [type, sprite] : thumbnailSprites) Prefetch(sprite);
        for (const auto& [type, sprite] : tiredThumbnailSprites) Prefetch(sprite);
    });
    // The main UI's icons are shown from the first in-game frame on: the step ends when theirs are
    // drawn. Each frame helps the workers with what is still queued, a few milliseconds at most.
    std::vector<std::shared_ptr<engine::Sprite>> shownFirst;
    for (const auto& [name, sprite] : UiTexturesDic) shownFirst.push_back(sprite);
    for (;;) {
        co_await engine::NextFrame();
        const auto until = std::chrono::steady_clock::now() + kHelpPerFrame;
        bool done = true;
        for (const auto& sprite : shownFirst)
            done = engine::SpriteRasters::Complete(sprite, PrefetchSize(*sprite), until) && done;
        if (done) break;
    }
    isLoaded = true;
}

glm::ivec2 UITextureLoader::PrefetchSize(const engine::Sprite& sprite) {
    // The canvases scale the 1080-wide reference layout to the screen's width.
    const float scale = static_cast<float>(engine::Screen::Width()) / 1080.f;
    return engine::SpriteRasters::SizeFor(sprite, scale, scale);
}

void UITextureLoader::Prefetch(const std::shared_ptr<engine::Sprite>& sprite) {
    if (sprite) engine::SpriteRasters::Prefetch(sprite, PrefetchSize(*sprite));
}

void UITextureLoader::LoadUISprites() {
    for (const auto& sprite : uiSprites) Register(sprite, "the sprite list");
    LoadFolder(kUIFolder);
}

void UITextureLoader::LoadFolder(std::string_view folder) {
    for (const auto& sprite : engine::SpriteRegistry::Load(folder)) {
        Register(sprite, folder);
        if (folder != kUIFolder) Prefetch(sprite);
    }
}

void UITextureLoader::LoadThumbnails() {
    // The registry logs every name it does not know; a missing portrait stays none.
    for (int i = 0; i < kCharacterTypeCount; ++i) {
        const auto type = static_cast<CharacterType>(i);
        if (auto sprite = engine::SpriteRegistry::Get(ThumbnailSpriteName(type)))
            thumbnailSprites[type] = sprite;
        if (auto sprite = engine::SpriteRegistry::Get(TiredThumbnailSpriteName(type)))
            tiredThumbnailSprites[type] = sprite;
    }
}

void UITextureLoader::Register(const std::shared_ptr<engine::Sprite>& sprite, std::string_view source) {
    if (!sprite) return;
    // One sprite per name: the first one registered stays.
    if (!UiTexturesDic.emplace(sprite->Name(), sprite).second)
        CustomLogger::Logger::LogWarning("The UI sprite \"" + sprite->Name() + "\" from " +
                                             std::string(source) +
                                             " is already registered; the first one is kept",
                                         this);
}

std::shared_ptr<engine::Sprite> UITextureLoader::GetSprite(std::string_view name) const {
    if (auto it = UiTexturesDic.find(name); it != UiTexturesDic.end()) return it->second;
    CustomLogger::Logger::LogError(std::string(name), this);
    return nullptr;
}

std::shared_ptr<engine::Sprite> UITextureLoader::GetPriceSprite(std::string_view priceType) const {
    if (priceType == "coin") return GetSprite("icon_coin");
    if (priceType == "gem") return GetSprite("icon_gem");
    if (priceType == "ad") return GetSprite("icon_ad");
    return nullptr;
}

std::shared_ptr<engine::Sprite> UITextureLoader::GetThumbnailSprite(CharacterType type) const {
    auto it = thumbnailSprites.find(type);
    return it == thumbnailSprites.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> UITextureLoader::GetTiredThumbnailSprite(CharacterType type) const {
    auto it = tiredThumbnailSprites.find(type);
    return it == tiredThumbnailSprites.end() ? nullptr : it->second;
}

void UITextureLoader::Reset() {
    StopAllRoutines();
    _loading = {};
    UiTexturesDic.clear();
    isLoaded = false;
}
