#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/PlayerInfo.h"

namespace engine {
class GameObject;
}

namespace engine::sdk {

// The canvas the SDK stand-ins draw on: above every canvas of the game, kept across scenes, made on
// first use. Its sorting order leaves the game's own layers below it whatever they choose.
class SdkCanvas {
public:
    static constexpr int DialogOrder = 30000;
    static constexpr int AdvertisementOrder = 30100;
    // The root of the layer with that sorting order.
    static GameObject* Layer(int sortingOrder);
    // The sprite of every close button, the platform's screens and the game's popups alike.
    static constexpr std::string_view CloseSpriteName = "icon_close";
    // Gives go the close button's face (its image, made when missing).
    static void CloseFace(GameObject* go);
};

// Texts of the platform's own dialogs: English, unless the game hands over its own table.
class SdkTexts {
public:
    using Source = std::function<std::optional<std::string>(const std::string& key)>;
    static void SetSource(Source source);
    // The source's text for the key, else the English fallback; "{0}" is replaced by arg.
    static std::string Get(const std::string& key, const std::string& fallback, const std::string& arg = "");
};

// One side of the conflict dialog.
struct DialogPlayer {
    std::int64_t playerId = -1;
    std::string name;
};

// The stand-in's dialogs: drawn on the SDK canvas, answered once by the player's choice; closing a
// dialog is its cancel (or keep) answer.
class SdkDialogs {
public:
    static constexpr int MaxAccountNameLength = 32;  // characters

    struct SignInChoice {
        enum class Kind { Device, Provider, Cancel } kind = Kind::Cancel;
        ProviderType provider = ProviderType::Google;
        std::string account;
    };
    // Continue on this device, or a provider, which then asks for the account name.
    static void OpenSignIn(const std::vector<ProviderType>& providers,
                           std::function<void(SignInChoice)> answer);
    // Asks for a provider account's name; none when the player cancels.
    static void OpenAccountPrompt(ProviderType provider,
                                  std::function<void(std::optional<std::string>)> answer);

    enum class ConflictChoice { Keep, Switch };
    // Both players side by side, the other with the preview's entries when there is one.
    static void OpenConflict(const DialogPlayer& current, const std::optional<DialogPlayer>& other,
                             const std::optional<ConflictPreview>& preview,
                             std::function<void(ConflictChoice)> answer);

    // Whether one of the dialogs is open.
    static bool IsOpen();
    // A typed account name as the platform keeps it: surrounding white space removed, control
    // characters refused, at most MaxAccountNameLength characters; none when nothing is left.
    static std::optional<std::string> CleanAccountName(const std::string& typed);
};

}  // namespace engine::sdk
