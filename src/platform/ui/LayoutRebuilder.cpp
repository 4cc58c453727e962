#include "platform/ui/LayoutRebuilder.h"

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutInputs.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
int g_count = 0;
Engine* g_hookEngine = nullptr;
int g_hookId = 0;

// What the last pass laid out from: the inputs' generation when it began, the screen, and where the
// groups left their children (a move from outside is undone by the next pass, as a group drives them).
std::uint64_t g_laidOutGeneration = 0;
glm::ivec2 g_laidOutScreen{-1, -1};
struct Driven {
    RectTransform* rect;
    glm::vec3 local;
};
std::vector<Driven> g_driven;

void Walk(GameObject* g, bool recordDriven) {
    if (g->IsDestroyed() || !g->ActiveSelf()) return;
    // A fitter sizes the object first, so its group lays the children out in the final rect.
    for (ContentSizeFitter* f : g->GetComponents<ContentSizeFitter>())
        if (f->IsEnabled()) f->Fit();
    for (LayoutGroup* l : g->GetComponents<LayoutGroup>())
        if (l->IsEnabled()) {
            l->Arrange();
            if (recordDriven)
                for (size_t i = 0; i < g->ChildCount(); ++i)
                    if (RectTransform* rt = RectTransform::Of(g->GetChild(i))) g_driven.push_back({rt, {}});
            break;
        }
    for (size_t i = 0; i < g->ChildCount(); ++i) Walk(g->GetChild(i), recordDriven);
}

bool InputsChanged() {
    if (LayoutInputs::Generation() != g_laidOutGeneration) return true;
    if (glm::ivec2(Screen::Width(), Screen::Height()) != g_laidOutScreen) return true;
    // The list is only read while nothing was destroyed since it was made: that moves the generation.
    for (const Driven& d : g_driven)
        if (d.rect->LocalPosition() != d.local) return true;
    return false;
}
}  // namespace

void LayoutRebuilder::RebuildAll() {
    if (g_count <= 0) return;
    // A pass is needed only when something it reads changed; a pass that changes anything moves the
    // generation itself, so passes go on until the layout holds still, as they did every frame.
    if (!InputsChanged()) return;
    g_laidOutGeneration = LayoutInputs::Generation();
    g_laidOutScreen = {Screen::Width(), Screen::Height()};
    g_driven.clear();
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) Walk(c->GetGameObject(), true);
    // Where the children ended up once every group and fitter below them ran.
    for (Driven& d : g_driven) d.local = d.rect->LocalPosition();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (rt && rt->GetGameObject()) Walk(rt->GetGameObject(), false);
}

void LayoutRebuilder::Retain() {
    if (g_count++ == 0 || g_hookEngine != Engine::Current()) {
        g_hookEngine = Engine::Current();
        g_laidOutGeneration = 0;  // a new phase hook lays everything out at its first pass
        g_driven.clear();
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
