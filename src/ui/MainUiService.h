#pragma once
#include "core/services/IMainUi.h"

namespace ui {

// The core's view of the main UI, answered by UIManager while it exists. What UIManager does not
// offer yet keeps the Null answers.
class MainUiService : public core::NullMainUi {
public:
    void SetUIVisibility(bool visible) override;
    engine::Task<> LoadingCloudIn() override;
    engine::Task<> LoadingCloudOut() override;
    bool IsEvolutionViewOpened() override;
    engine::Camera* MainCamera() override;
};

}  // namespace ui
