/*
 * Builds, moves, copies and destroys the tree of objects and calls the component callbacks that go
 * with those changes. A parent's children_ or a scene's roots_ owns an object, and ownership moves
 * through DetachFromOwner and AdoptTo. Whether an object is active follows from its whole chain of
 * ancestors; when that result changes, PropagateActivation walks the subtree, calls Awake,
 * OnEnable or OnDisable and tells the Engine, whose lists feed Start and the updates. Destroy
 * queues an object with the Engine, while DestroyImmediate runs the callbacks and then buries it.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutInputs.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

// Reports a std::exception against c and goes on, so one failing callback does not keep the others
// from running; any other thrown type passes through.
template <class F>
void Guard(Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Engine::ReportException(e, c);
    }
}

void Awaken(Component* c) {
    if (c->IsDestroyed()) return;
    auto alive = c->AliveToken();
    Guard(c, [&] { c->Awake(); });
    (void)alive;
}

}  // namespace

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() {
    // Children first, then components, so no component outlives its object's subtree.
    children_.clear();
    components_.clear();
    LayoutInputs::Changed();
}

// The transform is added while the object has neither parent nor scene, so it counts as inactive
// and callbacks wait; the propagation at the end wakes it once the object has its place.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* g = owned.get();
    g->AddComponent<Transform>();
    Scene* scene = parent ? parent->scene_ : SceneManager::GetActiveScene();
    g->AdoptTo(scene, parent, std::move(owned));
    if (g->ActiveInHierarchy()) g->PropagateActivation(true);
    return g;
}

Scene* GameObject::GetScene() const {
    return scene_;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_) {
        if (!g->activeSelf_ || g->IsDestroyed()) return false;
        if (!g->parent_ && !g->scene_) return false;  // detached: still being built
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    LayoutInputs::Changed();
    // Callbacks run only when the effective state changes. Switching on a child of an inactive
    // parent gives false before and after, so nothing runs until the parent is activated and its
    // propagation reaches the child.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // A callback may destroy this object; the token then ends both loops.
    auto alive = AliveToken();
    Engine* engine = Engine::Current();
    // Components may be added or removed by the callbacks: walk by index and re-check.
    for (size_t i = 0; i < components_.size() && *alive; ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyed() || c->destroying_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                Awaken(c);
            }
            // Checked again after Awake, which may have destroyed or disabled the component,
            // switched the object off, or led a nested propagation to enable it already.
            if (c->enabled_ && !c->enabledCalled_ && !c->IsDestroyed() && ActiveInHierarchy()) {
                // The flag and the registration come before OnEnable, so an OnEnable that switches
                // its object off finds them in place and gets the matching OnDisable.
                c->enabledCalled_ = true;
                if (engine) engine->OnComponentEnabled(c);
                Guard(c, [&] { c->OnEnable(); });
            }
        } else {
            c->StopAllRoutines();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                if (engine) engine->OnComponentDisabled(c);
                Guard(c, [&] { c->OnDisable(); });
            }
        }
    }
    for (size_t i = 0; i < children_.size() && *alive; ++i) {
        GameObject* child = children_[i].get();
        if (child->activeSelf_ && !child->IsDestroyed()) child->PropagateActivation(nowActive);
    }
}

// On an inactive object the component is just stored; PropagateActivation gives it Awake and
// OnEnable when the object becomes active.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    LayoutInputs::Changed();
    if (!ActiveInHierarchy()) return;
    raw->awoken_ = true;
    Awaken(raw);
    if (raw->enabled_ && !raw->IsDestroyed() && !raw->enabledCalled_ && ActiveInHierarchy()) {
        raw->enabledCalled_ = true;
        if (Engine* engine = Engine::Current()) engine->OnComponentEnabled(raw);
        Guard(raw, [&] { raw->OnEnable(); });
    }
}

// Puts the new transform in the old one's slot with the local values copied over, so the component
// order stays. The old one gets no OnDisable or OnDestroy; Bury keeps it in memory for code that
// still holds a pointer this frame.
void GameObject::ReplaceTransform(std::unique_ptr<Component> t, Transform* typed) {
    LayoutInputs::Changed();
    if (!transform_) {
        transform_ = typed;
        AttachComponent(std::move(t));
        return;
    }
    typed->CopyLocalFrom(*transform_);
    typed->gameObject_ = this;
    Engine* engine = Engine::Current();
    for (auto& slot : components_) {
        if (slot.get() == transform_) {
            if (engine) engine->OnComponentDisabled(slot.get());
            slot->MarkDestroyed();
            std::unique_ptr<Component> old = std::move(slot);
            slot = std::move(t);
            if (engine) engine->Bury(std::move(old));
            break;
        }
    }
    transform_ = typed;
    if (ActiveInHierarchy()) {
        typed->awoken_ = true;
        Awaken(typed);
        if (typed->enabled_) {
            typed->enabledCalled_ = true;
            if (Engine* engine = Engine::Current()) engine->OnComponentEnabled(typed);
            Guard(typed, [&] { typed->OnEnable(); });
        }
    }
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    auto self = std::move(*it);
    list->erase(it);
    // Clamped after the object is taken out: in a list of three, index 9 becomes 2, the end of the
    // two that are left. SetAsLastSibling relies on this with its huge index.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
    LayoutInputs::Changed();
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Follows direct children one name per level, so "Panel/Title" looks for Panel and then for Title
// below it. The first live child with the name is taken, with no way back to a later namesake. An
// empty path gives null, not the object itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (!c->IsDestroyed() && c->Name() == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->IsDestroyed()) continue;
        if (c->Name() == name) return c.get();
        if (auto* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

std::string GameObject::HierarchyPath() const {
    return parent_ ? parent_->HierarchyPath() + "/" + Name() : Name();
}

void GameObject::AddOnDestroy(std::function<void()> fn) {
    if (IsDestroyed()) {
        fn();
        return;
    }
    onDestroy_.push_back(std::move(fn));
}

// Both loops run over the live lists, so fn must not add or remove components or children.
void GameObject::CollectInChildren(const std::function<void(Component*)>& fn, bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) return;
    for (auto& c : components_)
        if (!c->IsDestroyed()) fn(c.get());
    for (auto& child : children_) child->CollectInChildren(fn, includeInactive);
}

// Hands ownership to the caller, or null if no list holds the object. scene_ keeps its value, so
// the caller has to set or clear it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    std::unique_ptr<GameObject> self;
    if (list) {
        // Searched from the back: scenes are torn down last root first.
        auto rit = std::find_if(list->rbegin(), list->rend(), [&](auto& p) { return p.get() == this; });
        if (rit != list->rend()) {
            // A reverse iterator's base points one element further on, so next comes first: for
            // the last of three, next(rit).base() is begin() + 2, the element found.
            auto it = std::next(rit).base();
            self = std::move(*it);
            list->erase(it);
        }
    }
    parent_ = nullptr;
    return self;
}

namespace {
void SetSceneRecursive(GameObject* g, Scene* s, void (*setter)(GameObject*, Scene*)) {
    setter(g, s);
    for (size_t i = 0; i < g->ChildCount(); ++i) SetSceneRecursive(g->GetChild(i), s, setter);
}
}  // namespace

// With a parent, the parent's scene wins over the one passed in. One of the two must be given:
// otherwise nothing takes self and the object is freed. Activation callbacks are left to the
// caller.
void GameObject::AdoptTo(Scene* scene, GameObject* parent, std::unique_ptr<GameObject> self) {
    LayoutInputs::Changed();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        scene = parent->scene_;
    } else if (scene) {
        scene->roots_.push_back(std::move(self));
    }
    SetSceneRecursive(this, scene, [](GameObject* g, Scene* s) { g->scene_ = s; });
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    LayoutInputs::Changed();
    // Done before anything moves, so the throw leaves the tree as it was.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("SetParent would make '" + Name() + "' its own ancestor");
    bool was = ActiveInHierarchy();
    // Read while the old parent still applies; once detached, the object would give other world
    // values.
    glm::vec3 pos = transform_->Position();
    glm::quat rot = transform_->Rotation();
    glm::vec3 scale = transform_->LossyScale();
    Scene* scene = newParent ? newParent->scene_ : (scene_ ? scene_ : SceneManager::GetActiveScene());
    auto self = DetachFromOwner();
    if (!self) return;
    AdoptTo(scene, newParent, std::move(self));
    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetRotation(rot);
        glm::vec3 parentScale = newParent ? newParent->transform_->LossyScale() : glm::vec3(1.f);
        // Local scale is world scale over the new parent's: 4 under a parent of 2 gives 2. The
        // floor of 1e-6 keeps a parent scale of 0 from dividing by zero.
        transform_->SetLocalScale(scale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    bool now = ActiveInHierarchy();
    if (was != now) PropagateActivation(now);
}

// ---- destruction ----

struct DestroyAccess {
    static void DisableComponent(Component* c) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            if (Engine* engine = Engine::Current()) engine->OnComponentDisabled(c);
            Guard(c, [&] { c->OnDisable(); });
        }
    }
    // OnDestroy runs only if the component was awoken. Routines are stopped after it, as it may
    // have started some, and MarkDestroyed comes last, so the component still counts as live in
    // its own callbacks.
    static void FinishComponent(Component* c) {
        c->destroying_ = true;
        if (c->awoken_) Guard(c, [&] { c->OnDestroy(); });
        c->StopAllRoutines();
        if (c->lifetime_) c->lifetime_->Cancel();
        auto callbacks = std::move(c->onDestroy_);
        for (auto& fn : callbacks) fn();
        c->MarkDestroyed();
    }
    // Works in phases over the whole subtree: the OnDisable calls come before the OnDestroy calls,
    // and objects are marked after their components. Only the top object is detached; the rest
    // leave inside its children_.
    static void DestroyGameObject(GameObject* g) {
        if (g->IsDestroyed()) return;
        std::vector<Component*> all;
        std::vector<GameObject*> objects;
        Collect(g, all, objects);
        for (Component* c : all) {
            // Set on all of them before the first callback, so a callback that destroys one of
            // these components by itself returns early in DestroyComponent and the pointers
            // gathered here stay valid.
            c->destroying_ = true;
            c->StopAllRoutines();
        }
        for (Component* c : all) DisableComponent(c);
        for (Component* c : all) FinishComponent(c);
        for (GameObject* o : objects) {
            auto callbacks = std::move(o->onDestroy_);
            for (auto& fn : callbacks) fn();
            o->MarkDestroyed();
        }
        auto self = g->DetachFromOwner();
        g->scene_ = nullptr;
        if (Engine* engine = Engine::Current())
            engine->Bury(std::move(self));
        else
            self.reset();
    }
    static void Collect(GameObject* g, std::vector<Component*>& comps, std::vector<GameObject*>& objs) {
        objs.push_back(g);
        for (auto& c : g->components_)
            if (!c->IsDestroyed()) comps.push_back(c.get());
        for (auto& child : g->children_) Collect(child.get(), comps, objs);
    }
    static void DestroyComponent(Component* c) {
        if (c->IsDestroyed() || c->destroying_) return;
        GameObject* g = c->gameObject_;
        if (g && g->GetTransform() == c) {
            Debug::LogError("Destroying the transform of '" + g->Name() + "' is not permitted");
            return;
        }
        c->destroying_ = true;
        DisableComponent(c);
        FinishComponent(c);
        if (!g) return;
        auto it =
            std::find_if(g->components_.begin(), g->components_.end(), [&](auto& p) { return p.get() == c; });
        if (it == g->components_.end()) return;
        std::unique_ptr<Component> owned = std::move(*it);
        g->components_.erase(it);
        if (Engine* engine = Engine::Current()) engine->Bury(std::move(owned));
    }
};

void DestroyImmediate(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* g = dynamic_cast<GameObject*>(obj))
        DestroyAccess::DestroyGameObject(g);
    else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyAccess::DestroyComponent(c);
}

void Destroy(Object* obj) {
    Destroy(obj, 0.f);
}

// Without an engine there is no frame end to wait for, so the object goes at once. Otherwise a
// delay of 2 at time 10 makes it due at 12, and a negative delay counts as 0.
void Destroy(Object* obj, float delaySeconds) {
    if (!obj || obj->IsDestroyed()) return;
    Engine* engine = Engine::Current();
    if (!engine) {
        DestroyImmediate(obj);
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(obj); g && delaySeconds <= 0) g->pendingDestroy_ = true;
    engine->QueueDestroy(obj, Time::time() + std::max(0.f, delaySeconds));
}

// ---- instantiation ----

struct InstantiateAccess {
    static void MoveToScene(GameObject* root, Scene* scene) {
        auto self = root->DetachFromOwner();
        if (self) root->AdoptTo(scene, nullptr, std::move(self));
    }
    // The copy has no scene until Instantiate adopts it, so it stays inactive and no activation
    // callback runs here. Pairs of original and copy go into the map, so that references into the
    // copied tree can be pointed at the copies later.
    static std::unique_ptr<GameObject> Copy(const GameObject* src, CloneMap& map) {
        auto copy = std::unique_ptr<GameObject>(new GameObject(src->Name()));
        map.Add(src, copy.get());
        copy->tag_ = src->tag_;
        copy->layer_ = src->layer_;
        copy->activeSelf_ = src->activeSelf_;
        for (auto& c : src->components_) {
            if (c->IsDestroyed()) continue;
            size_t mark = map.Mark();
            std::unique_ptr<Component> clone = c->Clone();
            Component* raw = clone.get();
            map.Attribute(mark, raw);
            // A type that does not declare itself cloneable would be copied as its base.
            const Component& original = *c;
            if (typeid(*raw) != typeid(original))
                throw std::logic_error(
                    "Component on '" + src->Name() +
                    "' cannot be instantiated: its type does not declare itself cloneable");
            raw->gameObject_ = copy.get();
            map.Add(c.get(), raw);
            if (c.get() == src->transform_) copy->transform_ = static_cast<Transform*>(raw);
            copy->components_.push_back(std::move(clone));
        }
        for (auto& child : src->children_) {
            if (child->IsDestroyed()) continue;
            auto cc = Copy(child.get(), map);
            cc->parent_ = copy.get();
            copy->children_.push_back(std::move(cc));
        }
        return copy;
    }
};

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    CloneMap map;
    return Instantiate(original, parent, map);
}

GameObject* Instantiate(const GameObject* original, GameObject* parent, CloneMap& map) {
    if (!original || original->IsDestroyed())
        throw std::invalid_argument("Instantiate of a destroyed object");
    // While recording, Fresh members start anew and bound delegates note themselves, so recording
    // must cover the cloning alone and end on a throw as well.
    map.StartRecording();
    std::unique_ptr<GameObject> copy;
    try {
        copy = InstantiateAccess::Copy(original, map);
    } catch (...) {
        map.StopRecording();
        throw;
    }
    map.StopRecording();
    // Before the copy joins a scene, so its Awakes already see their own parts.
    map.RetargetNoted();
    copy->SetName(original->Name() + "(Clone)");
    GameObject* raw = copy.get();
    Scene* scene = parent ? parent->GetScene() : SceneManager::GetActiveScene();
    raw->AdoptTo(scene, parent, std::move(copy));
    // Awake and OnEnable of the active parts run before the caller gets the pointer; Start waits
    // for the Engine's RunStarts.
    if (raw->ActiveInHierarchy()) raw->PropagateActivation(true);
    return raw;
}

// Moves the whole tree that obj belongs to, since a scene's list holds roots and a child follows
// its parent's scene.
void DontDestroyOnLoad(GameObject* obj) {
    if (!obj || obj->IsDestroyed()) return;
    GameObject* root = obj;
    while (root->Parent()) root = root->Parent();
    Scene* persistent = SceneManager::PersistentScene();
    if (root->GetScene() == persistent) return;
    InstantiateAccess::MoveToScene(root, persistent);
}

bool IsDontDestroyOnLoad(const GameObject* obj) {
    while (obj && obj->Parent()) obj = obj->Parent();
    return obj && obj->GetScene() == SceneManager::PersistentScene();
}

}  // namespace engine
