#include "ui/Register.h"

#include "core/Services.h"
#include "core/boot/BootSteps.h"
#include "core/boot/GameManager.h"
#include "ui/MainUiService.h"
#include "ui/UIManager.h"
#include "ui/UITextureLoader.h"

namespace ui {

void Register() {
    static MainUiService mainUi;
    core::Services::Register<core::IMainUi>(&mainUi);
    Load::BootSteps().Add(60, "UITextureLoader", [] { return UITextureLoader::Instance(); });
    GameManager::InitializeSteps().Add(10, "UIManager", [] { UIManager::Instance()->Init(); });
}

}  // namespace ui
