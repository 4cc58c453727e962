#include "ui/UITextureLoader.h"

#include <exception>

#include "core/Logger.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRegistry.h"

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
    co_await engine::NextFrame();
    step([this] {
        LoadUISprites();
        LoadThumbnails();
    });
    co_await engine::NextFrame();
    step([this] { LoadFolder(kFoodFolder); });
    co_await engine::NextFrame();
    step([this] { LoadFolder(kMissionFolder); });
    co_await engine::NextFrame();
    isLoaded = true;
}

void UITextureLoader::LoadUISprites() {
    for (const auto& sprite : uiSprites) Register(sprite, "the sprite list");
    LoadFolder(kUIFolder);
}

void UITextureLoader::LoadFolder(std::string_view folder) {
    for (const auto& sprite : engine::SpriteRegistry::Load(folder)) Register(sprite, folder);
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
