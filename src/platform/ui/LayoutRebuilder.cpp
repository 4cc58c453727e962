#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
int g_count = 0;
Engine* g_hookEngine = nullptr;
int g_hookId = 0;

void Walk(GameObject* g) {
    if (g->IsDestroyed() || !g->ActiveSelf()) return;
    // A fitter sizes the object first, so its group lays the children out in the final rect.
    for (ContentSizeFitter* f : g->GetComponents<ContentSizeFitter>())
        if (f->IsEnabled()) f->Fit();
    for (LayoutGroup* l : g->GetComponents<LayoutGroup>())
        if (l->IsEnabled()) {
            l->Arrange();
            break;
        }
    for (size_t i = 0; i < g->ChildCount(); ++i) Walk(g->GetChild(i));
}
}  // namespace

void LayoutRebuilder::RebuildAll() {
    if (g_count <= 0) return;
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) Walk(c->GetGameObject());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (rt && rt->GetGameObject()) Walk(rt->GetGameObject());
}

void LayoutRebuilder::Retain() {
    if (g_count++ == 0 || g_hookEngine != Engine::Current()) {
        g_hookEngine = Engine::Current();
        g_hookId = g_hookEngine ? g_hookEngine->AddPhaseHook(FramePhase::Layout, [] { RebuildAll(); }) : 0;
    }
}

void LayoutRebuilder::Release() {
    if (g_count <= 0) return;
    if (--g_count == 0) {
        if (g_hookEngine && g_hookEngine == Engine::Current() && g_hookId)
            g_hookEngine->RemovePhaseHook(g_hookId);
        g_hookEngine = nullptr;
        g_hookId = 0;
    }
}

int LayoutRebuilder::ControllerCount() {
    return g_count;
}

}  // namespace engine
