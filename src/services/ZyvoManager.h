#pragma once
#include <cstdint>
#include <memory>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"

// Boot step 2: the publisher platform. Its stand-in and sign-in come with the account work; until then
// the step completes at once and there is no player information.
class ZyvoManager : public Singleton<ZyvoManager>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "ZyvoManager";

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override {
        return CustomizableAsyncOperation::Create([this] { return _isReady; }, [this] { return _isReady ? 1.f : 0.f; });
    }
    void StartProcess() override { _isReady = true; }

    // The signed-in player's id, or -1 without player information.
    int64_t GetPlayerID() const { return -1; }

private:
    bool _isReady = false;
};
