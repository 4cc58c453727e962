#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"
#include "core/data/tables/CharacterType.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Task.h"

// Boot step 6: the registry of UI sprites by name that every subsystem takes its icons from, and each
// species' portrait and tired portrait. Filled once during the start-up, one resource folder per frame;
// the bitmaps are drawn ahead on worker threads, and the step ends when the main UI's are ready.
class UITextureLoader : public Singleton<UITextureLoader>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "UITextureLoader";
    static constexpr std::string_view kUIFolder = "Textures/UI";
    static constexpr std::string_view kFoodFolder = "Textures/Food";
    static constexpr std::string_view kMissionFolder = "Textures/Mission";

    // The sprite names of a species' portraits in the sprite definitions.
    static std::string ThumbnailSpriteName(CharacterType type);
    static std::string TiredThumbnailSpriteName(CharacterType type);

    // Sprites set on the object, registered before the folders.
    std::vector<std::shared_ptr<engine::Sprite>> uiSprites;
    std::map<CharacterType, std::shared_ptr<engine::Sprite>> thumbnailSprites;
    std::map<CharacterType, std::shared_ptr<engine::Sprite>> tiredThumbnailSprites;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> UiTexturesDic;
    bool isLoaded = false;

    // Starts the loading and returns at once; a loading under way is not started again.
    void StartProcess() override;
    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override;

    // The registered sprite; none, with the name logged as an error, when there is none.
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const;
    // "coin", "gem" and "ad" give their icons; any other text gives none without a log.
    std::shared_ptr<engine::Sprite> GetPriceSprite(std::string_view priceType) const;
    // The species' portraits; none when its sprite was missing at loading.
    std::shared_ptr<engine::Sprite> GetThumbnailSprite(CharacterType type) const;
    std::shared_ptr<engine::Sprite> GetTiredThumbnailSprite(CharacterType type) const;

    // Empties the registry, clears isLoaded and stops a loading under way.
    void Reset();

private:
    static constexpr std::chrono::milliseconds kHelpPerFrame{3};
    static glm::ivec2 PrefetchSize(const engine::Sprite& sprite);
    static void Prefetch(const std::shared_ptr<engine::Sprite>& sprite);

    engine::Task<> Load();
    void LoadUISprites();
    void LoadFolder(std::string_view folder);
    void LoadThumbnails();
    void Register(const std::shared_ptr<engine::Sprite>& sprite, std::string_view source);

    engine::Task<> _loading;
};
