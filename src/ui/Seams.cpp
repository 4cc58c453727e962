/*
 * Fills the core's seams with calls into the main UI; each looks up its singleton when it is
 * called, so registering touches none of them.
 */
#include "ui/Seams.h"

#include "core/Seams.h"
#include "ui/UIManager.h"
#include "ui/UITextureLoader.h"

namespace ui {

void RegisterSeams() {
    auto& s = core::Seams::Get();
    s.UITextureLoader = [] { return static_cast<Load::IAsyncInit*>(UITextureLoader::Instance()); };
    s.SetUIVisibility = [](bool v) { UIManager::Instance()->SetUIVisibility(v); };
    s.LoadingCloudIn = [] { return UIManager::Instance()->LoadingCloudIn(); };
    s.LoadingCloudOut = [] { return UIManager::Instance()->LoadingCloudOut(); };
    s.UIManagerInit = [] { UIManager::Instance()->Init(); };
}

}  // namespace ui
