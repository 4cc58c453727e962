/*
 * Runs a Box2D world for the objects under a field, in metres inside and in the field's units
 * outside. Bodies and colliders wait in a shared pending list until the world above them takes
 * them; Sync then brings Box2D in line with the transforms, building bodies before the fixtures
 * that ride on them. Step runs the behaviours' FixedUpdate, syncs, steps Box2D, writes moved
 * bodies back to their transforms and adds trigger contacts that Box2D leaves out. Contacts are
 * gathered as events and handed out at the end, when handlers may change the world.
 */
#include "platform/physics2d/PhysicsWorld2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsBehaviour2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

// Tolerances for comparing transforms with bodies, so that rounding in the matrices and the unit
// conversion is not taken for a move.
constexpr float kPositionEpsilon = 1e-3f;  // field units
constexpr float kAngleEpsilon = 1e-5f;     // radians
constexpr float kSmallestExtent = 1e-4f;   // metres; anything thinner has no shape
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Shared by all fields, because a component can be enabled before the field above it is ready to
// take it.
std::vector<Component*>& PendingList() {
    static std::vector<Component*> list;
    return list;
}

struct Pose {
    glm::vec2 position{0.f};
    float angle = 0.f;
    glm::vec2 scale{1.f};
};

// The matrix from object's space to field's (the field's own transform left out).
glm::mat4 ChainToField(const GameObject* object, const GameObject* field) {
    glm::mat4 m(1.f);
    // Each parent is multiplied on the left, so the innermost transform applies first. A null
    // object gives the identity, which PlaceObject relies on for an object without a parent.
    for (const GameObject* g = object; g && g != field; g = g->Parent())
        m = g->GetTransform()->LocalMatrix() * m;
    return m;
}

// Reads the 2D pose from the columns: translation from the fourth, angle from where the x axis
// points, scale from the axis lengths. An x axis of (0, 2) gives a quarter turn and an x scale of
// 2. Lengths are never negative, so a mirrored axis does not show in the scale.
Pose PoseOf(const glm::mat4& m) {
    Pose p;
    p.position = glm::vec2(m[3]);
    p.angle = std::atan2(m[0][1], m[0][0]);
    p.scale = {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
    return p;
}

glm::vec2 Rotate(glm::vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool Near(glm::vec2 a, glm::vec2 b, float eps) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps;
}

// The shortest way round between two angles, since a body's angle can grow past a full turn while
// a transform's angle wraps. For 3.1 and -3.1 the difference 6.2 becomes about -0.083, so the gap
// is 0.083 and not 6.2.
float AngleGap(float a, float b) {
    float d = std::fmod(a - b, 2.f * b2_pi);
    if (d > b2_pi) d -= 2.f * b2_pi;
    if (d < -b2_pi) d += 2.f * b2_pi;
    return std::abs(d);
}

// Fixtures are made here with their collider in the user data, so this cast holds for every
// fixture of the world.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Both sides must accept the other's layer. Box2D applies this rule to its own contacts, but an
// AABB query ignores filters, so the code that finds triggers by query asks here.
bool FiltersMeet(const b2Fixture* a, const b2Fixture* b) {
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    return (fa.categoryBits & fb.maskBits) != 0 && (fb.categoryBits & fa.maskBits) != 0;
}

template <class F>
struct QueryFn : b2QueryCallback {
    F fn;
    explicit QueryFn(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        fn(fixture);
        // Returning true keeps the query going to the next fixture.
        return true;
    }
};
template <class F>
QueryFn<F> MakeQuery(F f) {
    return QueryFn<F>(std::move(f));
}

}  // namespace

// One gathered contact, delivered after the step.
struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit } kind;
    // Held as Refs because handlers run later and may destroy a collider that a waiting event
    // names; Deliver then finds null.
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    glm::vec2 point{0.f};
    glm::vec2 normal{0.f};  // from a towards b
    glm::vec2 velocityA{0.f};
    glm::vec2 velocityB{0.f};
};

// The plain pointers are only compared, to tell whether a pair was there in the step before; the
// Refs are what an event carries to the handlers.
struct KinematicPair {
    Collider2D* a;
    Collider2D* b;
    Ref<Collider2D> aRef;
    Ref<Collider2D> bRef;
};

// Holds what lives and dies with the Box2D world. It is the world's contact listener, so a contact
// that ends outside a step, as when a touching fixture is destroyed, is recorded as well and waits
// for the next Deliver.
struct PhysicsWorld2D::State : b2ContactListener {
    explicit State(PhysicsWorld2D& owner) : owner(owner), world(b2Vec2(0, 0)) {
        world.SetContactListener(this);
    }
    ~State() override { world.SetContactListener(nullptr); }

    // Only copies data out: Box2D calls this while the world may be locked, when bodies and
    // fixtures must not be made or destroyed. A contact with a sensor on either side becomes a
    // trigger event and carries no point, normal or velocity.
    void Record(b2Contact* contact, bool begin) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        ContactEvent e;
        e.a.Reset(ColliderOf(fa));
        e.b.Reset(ColliderOf(fb));
        const float upm = owner.UnitsPerMetre();
        if (fa->IsSensor() || fb->IsSensor()) {
            e.kind = begin ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::TriggerExit;
        } else {
            e.kind = begin ? ContactEvent::Kind::CollisionEnter : ContactEvent::Kind::CollisionExit;
            if (begin) {
                b2WorldManifold m;
                contact->GetWorldManifold(&m);
                if (contact->GetManifold()->pointCount > 0)
                    e.point = glm::vec2(m.points[0].x, m.points[0].y) * upm;
                e.normal = glm::vec2(m.normal.x, m.normal.y);
            }
            // A begin found at the start of a step is reported before the solver changes the
            // velocities, so the handlers learn the speed of approach and not that of the rebound.
            const b2Vec2 va = fa->GetBody()->GetLinearVelocity();
            const b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
            e.velocityA = glm::vec2(va.x, va.y) * upm;
            e.velocityB = glm::vec2(vb.x, vb.y) * upm;
        }
        events.push_back(std::move(e));
    }
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    PhysicsWorld2D& owner;
    b2World world;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<ContactEvent> events;
    std::vector<KinematicPair> kinematicPairs;
};

PhysicsWorld2D::PhysicsWorld2D() {
    // Every layer meets every other until SetLayerCollision says otherwise.
    layerMasks_.fill(static_cast<uint16_t>(kAllLayers));
}

// Only the settings are copied. The State holds pointers to the original's bodies and colliders,
// so the copy makes its own when it first needs one.
PhysicsWorld2D::PhysicsWorld2D(const PhysicsWorld2D& other)
    : Component(other),
      unitsPerMetre_(other.unitsPerMetre_),
      gravity_(other.gravity_),
      layerMasks_(other.layerMasks_) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The call is harmless after an earlier OnDestroy, which leaves no state behind and so returns
    // at once.
    OnDestroy();
}

// Makes the Box2D world on first use, so a field that never needs one costs nothing. Gravity is
// turned into metres: at 100 units per metre, -981 units become -9.81.
PhysicsWorld2D::State& PhysicsWorld2D::S() {
    std::unique_ptr<State>& s = state_;
    if (!s) {
        s = std::make_unique<State>(*this);
        const float upm = unitsPerMetre_;
        s->world.SetGravity(b2Vec2(gravity_.x / upm, gravity_.y / upm));
    }
    return *s;
}

b2World& PhysicsWorld2D::Box2DWorld() {
    return S().world;
}

void PhysicsWorld2D::SetUnitsPerMetre(float units) {
    const std::unique_ptr<State>& s = state_;
    // Positions and shapes are stored in Box2D already divided by this number, so changing it
    // under existing bodies would shift and resize them. Zero or less is refused because every
    // conversion divides by it.
    if (units <= 0 || (s && s->world.GetBodyCount() > 0)) {
        Debug::LogWarning("The units of a 2D field are set before its first body", this);
        return;
    }
    unitsPerMetre_ = units;
    if (s) s->world.SetGravity(b2Vec2(gravity_.x / units, gravity_.y / units));
}

void PhysicsWorld2D::SetGravity(glm::vec2 gravity) {
    gravity_ = gravity;
    if (const std::unique_ptr<State>& s = state_)
        s->world.SetGravity(b2Vec2(gravity.x / unitsPerMetre_, gravity.y / unitsPerMetre_));
}

bool PhysicsWorld2D::GetLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (layerMasks_[static_cast<size_t>(layerA)] >> layerB) & 1;
}

void PhysicsWorld2D::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Debug::LogWarning("A 2D field has layers 0 to 15 only", this);
        return;
    }
    // Both rows are written so the matrix stays symmetric. Parting layers 2 and 5 clears bit 5 in
    // the mask of layer 2 and bit 2 in the mask of layer 5.
    auto set = [collide](uint16_t& mask, int bit) {
        mask =
            collide ? static_cast<uint16_t>(mask | (1u << bit)) : static_cast<uint16_t>(mask & ~(1u << bit));
    };
    set(layerMasks_[static_cast<size_t>(layerA)], layerB);
    set(layerMasks_[static_cast<size_t>(layerB)], layerA);
    // Fixtures carry a copy of their layer's mask from when they were built, so they must be
    // rebuilt to follow the change.
    MarkAllCollidersDirty();
}

void PhysicsWorld2D::MarkAllCollidersDirty() {
    if (const std::unique_ptr<State>& s = state_)
        for (Collider2D* c : s->colliders) c->dirty_ = true;
}

// The nearest field at or above the object wins, so a field nested in another keeps its own
// objects.
PhysicsWorld2D* PhysicsWorld2D::Of(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->Parent())
        if (auto* world = g->GetComponent<PhysicsWorld2D>()) return world;
    return nullptr;
}

glm::vec2 PhysicsWorld2D::FieldPosition(const GameObject* object) const {
    return glm::vec2(ChainToField(object, GetGameObject())[3]);
}

// Sets the object's local transform so that it stands at a position and angle given in field
// space, whatever lies between it and the field. Its local z is kept.
void PhysicsWorld2D::PlaceObject(GameObject* object, glm::vec2 position, float angle) const {
    Transform* t = object->GetTransform();
    const glm::mat4 parent = ChainToField(object->Parent(), GetGameObject());
    // A parent squashed flat in x or y has no inverse, so no local position could give the wanted
    // place; the object is left where it is.
    if (std::abs(glm::determinant(glm::mat2(parent))) < 1e-12f) return;
    const glm::vec3 local = t->LocalPosition();
    // The object's present depth in field space goes through the inverse with the new position, so
    // a parent tilted out of the plane does not skew x and y.
    const float fieldZ = (parent * glm::vec4(local, 1.f)).z;
    const glm::vec4 p = glm::inverse(parent) * glm::vec4(position, fieldZ, 1.f);
    t->SetLocalPosition({p.x, p.y, local.z});
    const float parentAngle = std::atan2(parent[0][1], parent[0][0]);
    // Under a parent turned 30 degrees, a wanted angle of 90 becomes a local 60. The rotation is
    // written only when it differs, because writing it replaces the whole local rotation,
    // including any turn about x or y.
    const float localAngle = angle - parentAngle;
    const float current = glm::radians(t->LocalEulerAngles().z);
    if (AngleGap(current, localAngle) > kAngleEpsilon)
        t->SetLocalRotation(glm::angleAxis(localAngle, glm::vec3(0, 0, 1)));
}

void PhysicsWorld2D::AddPending(Component* c) {
    auto& list = PendingList();
    // Kept free of duplicates, or TakePending would list the same component twice in the world.
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void PhysicsWorld2D::RemovePending(Component* c) {
    std::erase(PendingList(), c);
}

void PhysicsWorld2D::TakePending() {
    auto& list = PendingList();
    if (list.empty()) return;
    State& s = S();
    std::erase_if(list, [&](Component* c) {
        // Components under another field, or under none yet, stay in the list for a later call.
        if (Of(c->GetGameObject()) != this) return false;
        if (auto* body = dynamic_cast<Rigidbody2D*>(c)) {
            body->world_ = this;
            s.bodies.push_back(body);
        } else if (auto* collider = dynamic_cast<Collider2D*>(c)) {
            collider->world_ = this;
            // Forces the first Sync to look up its body and build the fixture.
            collider->dirty_ = true;
            s.colliders.push_back(collider);
        }
        return true;
    });
}

void PhysicsWorld2D::OnEnable() {
    TakePending();
    // Without a current engine no hook is made, and the field moves on only when Simulate is
    // called directly.
    if (Engine* engine = Engine::Current())
        hookId_ = engine->AddPhaseHook(
            FramePhase::Physics, [this] { Simulate(Time::deltaTime()); }, this);
}

void PhysicsWorld2D::OnDisable() {
    if (Engine* engine = Engine::Current(); engine && hookId_) engine->RemovePhaseHook(hookId_);
    hookId_ = 0;
}

// The pointers into Box2D are cleared before the state goes, since a collider or body disabled or
// destroyed later would otherwise use freed memory.
void PhysicsWorld2D::OnDestroy() {
    std::unique_ptr<State>& s = state_;
    if (!s) return;
    // The bodies and colliders outlive the world here; they forget what they had in it.
    for (Rigidbody2D* body : s->bodies) {
        body->body_ = nullptr;
        body->world_ = nullptr;
    }
    for (Collider2D* c : s->colliders) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->builtOn_ = nullptr;
        c->world_ = nullptr;
    }
    // The Box2D world frees its bodies and fixtures along with itself, so they are not destroyed
    // one by one.
    s.reset();
}

void PhysicsWorld2D::Forget(Rigidbody2D* body) {
    std::unique_ptr<State>& s = state_;
    if (!s) return;
    if (b2Body* b = body->body_) {
        // DestroyBody frees the fixtures on the body too, so the colliders that ride on it drop
        // their pointers first. Being dirty, they look for another body at the next Sync or become
        // static.
        for (Collider2D* c : s->colliders)
            if (c->builtOn_ == body) {
                c->fixture_ = nullptr;
                c->builtOn_ = nullptr;
                c->dirty_ = true;
            }
        s->world.DestroyBody(b);
    }
    body->body_ = nullptr;
    body->world_ = nullptr;
    std::erase(s->bodies, body);
}

void PhysicsWorld2D::Forget(Collider2D* collider) {
    std::unique_ptr<State>& s = state_;
    if (!s) return;
    DestroyFixture(collider);
    collider->world_ = nullptr;
    std::erase(s->colliders, collider);
    // The pairs hold plain pointers, and a new collider could get the same address and be taken
    // for this one. With the pair gone, FindKinematicTriggers sends no exit for it.
    std::erase_if(s->kinematicPairs,
                  [collider](const KinematicPair& p) { return p.a == collider || p.b == collider; });
}

// Takes the collider out of the simulation but leaves it in the world's list, so that Sync builds
// it again once it is enabled.
void PhysicsWorld2D::DestroyFixture(Collider2D* c) {
    std::unique_ptr<State>& s = state_;
    if (!s) return;
    // A static collider's body exists for it alone, and destroying that body takes the fixture
    // with it.
    if (b2Body* own = c->ownBody_) {
        s->world.DestroyBody(own);
    } else if (b2Fixture* f = c->fixture_) {
        f->GetBody()->DestroyFixture(f);
        // Box2D recomputes a body's mass from the fixtures left on it, so the body's own settings
        // are applied again.
        if (Rigidbody2D* on = c->builtOn_) on->ApplySettings();
    }
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->builtOn_ = nullptr;
    c->dirty_ = true;
}

// Makes the Box2D body where the object stands now, with the velocity kept on the component. The
// pose is noted as written, so the next Sync does not take it for an outside move.
void PhysicsWorld2D::BuildBody(Rigidbody2D* rb) {
    State& s = S();
    const float upm = unitsPerMetre_;
    const Pose pose = PoseOf(ChainToField(rb->GetGameObject(), GetGameObject()));
    b2BodyDef def;
    def.type = rb->type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb->type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                         : b2_staticBody;
    def.position.Set(pose.position.x / upm, pose.position.y / upm);
    def.angle = pose.angle;
    const glm::vec2 v = rb->velocity_;
    def.linearVelocity.Set(v.x / upm, v.y / upm);
    def.angularVelocity = glm::radians(static_cast<float>(rb->angularVelocity_));
    def.enabled = rb->IsActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = s.world.CreateBody(&def);
    rb->writtenPosition_ = pose.position;
    rb->writtenAngle_ = pose.angle;
    rb->ApplySettings();
}

// Builds the collider's shape in the space of the body it rides on, or of a static body made for
// it when `on` is null. Box2D shapes cannot be scaled or moved on their body afterwards, so what
// the shape was built from is noted for Sync to compare.
void PhysicsWorld2D::BuildFixture(Collider2D* c, Rigidbody2D* on) {
    State& s = S();
    DestroyFixture(c);
    const float upm = unitsPerMetre_;
    const Pose own = PoseOf(ChainToField(c->GetGameObject(), GetGameObject()));
    glm::vec2 relPosition(0.f);
    float relAngle = 0.f;
    b2Body* body = nullptr;
    if (on) {
        const Pose bp = PoseOf(ChainToField(on->GetGameObject(), GetGameObject()));
        // The offset between the objects is turned back into the body's frame. With the body at
        // (100, 0) turned 90 degrees and the collider at (100, 50), the difference (0, 50) becomes
        // (50, 0).
        relPosition = Rotate(own.position - bp.position, -bp.angle);
        relAngle = own.angle - bp.angle;
        body = on->body_;
    } else {
        // The static body stands at the collider's own pose, so the relative position and angle
        // stay zero.
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(own.position.x / upm, own.position.y / upm);
        def.angle = own.angle;
        def.userData.pointer = 0;
        body = s.world.CreateBody(&def);
        c->ownBody_ = body;
    }
    int layer = c->GetGameObject()->Layer();
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogWarning("A 2D collider's layer must be 0 to 15; it is treated as layer 0", c);
        layer = 0;
    }
    c->builtOn_ = on;
    c->builtPosition_ = relPosition;
    c->builtAngle_ = relAngle;
    c->builtScale_ = own.scale;
    // The object's layer is noted as it is, not the corrected one. Otherwise a layer out of range
    // would differ at every Sync and bring a rebuild and a warning each time.
    c->builtLayer_ = c->GetGameObject()->Layer();
    c->dirty_ = false;

    // Scaled first, then turned, then moved. An offset of (10, 0) at scale 2, a relative angle of
    // 90 degrees and a relative position of (50, 0) give (50, 20).
    const glm::vec2 offset = Rotate(c->offset_ * own.scale, relAngle) + relPosition;
    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape* shape = nullptr;
    if (auto* cc = dynamic_cast<CircleCollider2D*>(c)) {
        // A circle cannot become an ellipse, so the larger axis decides: radius 50 at scale (1, 2)
        // and 100 units per metre makes 1 metre.
        const float r = cc->Radius() * std::max(own.scale.x, own.scale.y) / upm;
        if (r >= kSmallestExtent) {
            circle.m_radius = r;
            circle.m_p.Set(offset.x / upm, offset.y / upm);
            shape = &circle;
        }
    } else if (auto* bc = dynamic_cast<BoxCollider2D*>(c)) {
        // SetAsBox wants half extents, hence the 0.5: a side of 100 at scale 1 and 100 units per
        // metre gives 0.5 metres.
        const glm::vec2 half = bc->Size() * own.scale * 0.5f / upm;
        if (half.x >= kSmallestExtent && half.y >= kSmallestExtent) {
            box.SetAsBox(half.x, half.y, b2Vec2(offset.x / upm, offset.y / upm), relAngle);
            shape = &box;
        }
    }
    if (!shape) return;  // too small to have a shape: it takes part in nothing until it grows
    b2FixtureDef fd;
    fd.shape = shape;
    fd.density = 1.f;
    fd.friction = c->friction_;
    fd.restitution = c->bounciness_;
    fd.isSensor = c->isTrigger_;
    // The layer becomes a single bit, so layer 3 is 8, and its row of the matrix says which layers
    // it may meet.
    fd.filter.categoryBits = static_cast<uint16_t>(1u << layer);
    fd.filter.maskBits = layerMasks_[static_cast<size_t>(layer)];
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixture_ = body->CreateFixture(&fd);
    // Adding a fixture also makes Box2D recompute the mass, so the body's settings go on again.
    if (on) on->ApplySettings();
}

// Must run before anything reads the Box2D world, as objects may have moved since the last step.
// Bodies come first because a fixture can only be put on a body that exists.
void PhysicsWorld2D::Sync() {
    TakePending();
    State& s = S();
    const float upm = unitsPerMetre_;
    GameObject* field = GetGameObject();
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        Rigidbody2D* rb = s.bodies[i];
        if (!rb->IsActiveAndEnabled()) continue;
        if (!rb->body_) {
            BuildBody(rb);
            continue;
        }
        b2Body* body = rb->body_;
        if (!body->IsEnabled()) body->SetEnabled(true);
        const Pose pose = PoseOf(ChainToField(rb->GetGameObject(), field));
        // Compared with the pose last written, not with the Box2D body, so only a change made from
        // outside counts. The body is then set down at the new place with its velocity kept, and
        // woken so that it reacts there.
        if (!Near(pose.position, rb->writtenPosition_, kPositionEpsilon) ||
            AngleGap(pose.angle, rb->writtenAngle_) > kAngleEpsilon) {
            body->SetTransform(b2Vec2(pose.position.x / upm, pose.position.y / upm), pose.angle);
            body->SetAwake(true);
            rb->writtenPosition_ = pose.position;
            rb->writtenAngle_ = pose.angle;
        }
    }
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        Collider2D* c = s.colliders[i];
        if (!c->IsActiveAndEnabled()) continue;
        // Which body it rides on changes only when bodies are enabled or disabled, which marks the
        // colliders below them dirty.
        const bool unbuilt = !c->fixture_ && !c->ownBody_;
        Rigidbody2D* on = c->builtOn_;
        if (c->dirty_ || unbuilt) {
            on = c->AttachedRigidbody();
            // A body that belongs to another world or is not built yet cannot carry the fixture,
            // so the collider stands as static.
            if (on && (on->world_ != this || !on->body_)) on = nullptr;
        }
        bool rebuild =
            c->dirty_ || c->builtOn_ != on || unbuilt || c->builtLayer_ != c->GetGameObject()->Layer();
        const Pose own = PoseOf(ChainToField(c->GetGameObject(), field));
        if (!rebuild) {
            if (!Near(own.scale, c->builtScale_, 1e-4f)) rebuild = true;
        }
        // A collider on the body's own object can never shift against it. One on a child object
        // can, and since its place is part of the shape, a shift means a rebuild.
        if (!rebuild && on && on->GetGameObject() != c->GetGameObject()) {
            const Pose bp = PoseOf(ChainToField(on->GetGameObject(), field));
            if (!Near(Rotate(own.position - bp.position, -bp.angle), c->builtPosition_, kPositionEpsilon) ||
                AngleGap(own.angle - bp.angle, c->builtAngle_) > kAngleEpsilon)
                rebuild = true;
        }
        if (rebuild) {
            BuildFixture(c, on);
            continue;
        }
        // A static collider that moved needs no new shape: its body is moved, and its contacts are
        // updated from there.
        if (b2Body* body = c->ownBody_) {
            const b2Vec2 p = body->GetPosition();
            if (!Near(glm::vec2(p.x, p.y) * upm, own.position, kPositionEpsilon) ||
                AngleGap(body->GetAngle(), own.angle) > kAngleEpsilon)
                body->SetTransform(b2Vec2(own.position.x / upm, own.position.y / upm), own.angle);
        }
    }
}

// Turns uneven frame times into fixed steps and carries the remainder over. From an empty
// accumulator, a frame of 0.05 s with steps of 0.02 s runs two and keeps 0.01 s, if the limit per
// frame allows two. Returns the number of steps run.
int PhysicsWorld2D::Simulate(float deltaTime) {
    if (deltaTime <= 0) return 0;
    float& acc = accumulator_;
    acc += deltaTime;
    int steps = 0;
    // A hair of tolerance, so frames of exactly 0.02 s never drift into skipping a step.
    while (acc + 1e-6f >= kFixedDeltaTime && steps < kMaxStepsPerFrame) {
        Step();
        acc -= kFixedDeltaTime;
        ++steps;
    }
    if (acc >= kFixedDeltaTime) acc = 0;  // a frame too long to catch up: the rest is dropped
    // The tolerance lets a step start slightly early: 0.0199995 less 0.02 leaves a tiny negative
    // rest, which is cleared here.
    if (acc < 0) acc = 0;
    return steps;
}

// The order matters. FixedUpdate runs before Sync so that what it moves or makes counts in this
// step, and Deliver comes last because its handlers may destroy bodies that the swept list still
// points to.
void PhysicsWorld2D::Step() {
    // The field's behaviours first; they may move, push or make bodies.
    {
        // Gathered first and held as Refs, since a FixedUpdate may enable, disable or destroy
        // behaviours and so change the shared list.
        std::vector<Ref<PhysicsBehaviour2D>> due;
        for (PhysicsBehaviour2D* b : PhysicsBehaviour2D::Enabled())
            if (b->Field() == this) due.emplace_back(b);
        for (auto& b : due) {
            PhysicsBehaviour2D* behaviour = b.Get();
            if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
            // An exception is reported and the remaining behaviours still run.
            try {
                behaviour->FixedUpdate();
            } catch (const std::exception& e) {
                Engine::ReportException(e, behaviour);
            }
        }
    }
    if (!state_) S();
    Sync();
    State& s = S();
    const float upm = unitsPerMetre_;
    constexpr float dt = kFixedDeltaTime;

    struct Swept {
        b2Body* body;
        b2Transform from;
    };
    std::vector<Swept> swept;
    for (Rigidbody2D* rb : s.bodies) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) continue;
        if (rb->hasMoveTarget_) {
            const glm::vec2 target = rb->moveTarget_;
            const b2Vec2 p = body->GetPosition();
            // The velocity that covers the gap in exactly one step, so the body travels to its
            // target and meets things on the way instead of jumping. A gap of 10 units in 0.02 s
            // needs 500 units per second.
            const glm::vec2 v = (target - glm::vec2(p.x, p.y) * upm) / dt;
            body->SetLinearVelocity(b2Vec2(v.x / upm, v.y / upm));
            body->SetAwake(true);
            rb->hasMoveTarget_ = false;
            rb->movedLastStep_ = true;
        } else if (rb->movedLastStep_) {
            rb->movedLastStep_ = false;
            // The target was reached in the last step; without this a kinematic body would go on
            // at the same velocity. A dynamic body keeps its velocity.
            if (rb->type_ == RigidbodyType2D::Kinematic) body->SetLinearVelocity(b2Vec2(0, 0));
        }
        if (rb->detection_ == CollisionDetectionMode2D::Continuous && body->GetType() == b2_dynamicBody)
            swept.push_back({body, body->GetTransform()});
    }

    // Contacts found in here only fill the event list, as the world is locked until the call
    // returns.
    s.world.Step(dt, kVelocityIterations, kPositionIterations);
    ++stepCount_;

    WriteBack();
    FindKinematicTriggers();

    // A body marked continuous is swept against the triggers it would otherwise cross between two
    // steps unreported (Box2D sweeps only against solid shapes).
    for (const Swept& sw : swept) {
        b2Body* body = sw.body;
        const b2Transform to = body->GetTransform();
        const b2Vec2 travel = to.p - sw.from.p;
        if (travel.LengthSquared() <= 0) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            b2AABB a, b;
            f->GetShape()->ComputeAABB(&a, sw.from, 0);
            f->GetShape()->ComputeAABB(&b, to, 0);
            // One box round the shape's start and end finds the candidates; the tests in the query
            // then rule out those off the actual path.
            b2AABB both;
            both.Combine(a, b);
            std::vector<b2Fixture*> crossed;
            auto query = MakeQuery([&](b2Fixture* g) {
                if (!g->IsSensor() || g->GetBody() == body || !FiltersMeet(f, g)) return;
                const b2Transform& gx = g->GetBody()->GetTransform();
                // Overlaps at either end are Box2D's own to report.
                if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, sw.from, gx) ||
                    b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, to, gx))
                    return;
                // Casts the shape from its starting pose along the travel against the resting
                // trigger, without the turn made during the step. Lambda is the share of the
                // travel at which they touch.
                b2ShapeCastInput in;
                in.proxyA.Set(g->GetShape(), 0);
                in.proxyB.Set(f->GetShape(), 0);
                in.transformA = gx;
                in.transformB = sw.from;
                in.translationB = travel;
                b2ShapeCastOutput out;
                if (b2ShapeCast(&out, &in) && out.lambda <= 1.f) crossed.push_back(g);
            });
            s.world.QueryAABB(&query, both);
            for (b2Fixture* g : crossed) {
                ContactEvent enter;
                enter.kind = ContactEvent::Kind::TriggerEnter;
                enter.a.Reset(ColliderOf(f));
                enter.b.Reset(ColliderOf(g));
                // The trigger was entered and left within one step, so both events are queued
                // together, the enter first.
                ContactEvent leave = enter;
                leave.kind = ContactEvent::Kind::TriggerExit;
                s.events.push_back(std::move(enter));
                s.events.push_back(std::move(leave));
            }
        }
    }
    Deliver();
}

// Copies the poses of moving bodies to their objects. The comparison is with the last written
// pose, so a very slow drift adds up until it is large enough to write, and resting bodies do not
// touch their transforms.
void PhysicsWorld2D::WriteBack() {
    State& s = S();
    const float upm = unitsPerMetre_;
    for (Rigidbody2D* rb : s.bodies) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        const b2Vec2 p = body->GetPosition();
        const glm::vec2 position = glm::vec2(p.x, p.y) * upm;
        const float angle = body->GetAngle();
        if (Near(position, rb->writtenPosition_, kPositionEpsilon * 0.1f) &&
            AngleGap(angle, rb->writtenAngle_) <= kAngleEpsilon)
            continue;
        PlaceObject(rb->GetGameObject(), position, angle);
        // What the transform now says, so the next sync sees no outside move.
        const Pose pose = PoseOf(ChainToField(rb->GetGameObject(), GetGameObject()));
        rb->writtenPosition_ = pose.position;
        rb->writtenAngle_ = pose.angle;
    }
}

// Box2D makes no contacts between two bodies that are not dynamic; a kinematic body meeting a
// trigger of a static or kinematic one (a sliding layer passing a coin) is found here.
void PhysicsWorld2D::FindKinematicTriggers() {
    State& s = S();
    // The overlaps of this step are gathered and then compared with those of the step before: a
    // pair that has gone gives an exit, a new pair an enter, and one in both lists nothing.
    std::vector<KinematicPair> now;
    for (b2Body* body = s.world.GetBodyList(); body; body = body->GetNext()) {
        // A disabled body's fixtures have no place in the broad phase, so they have no box to
        // query with.
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            auto query = MakeQuery([&](b2Fixture* g) {
                b2Body* other = g->GetBody();
                if (other == body || other->GetType() == b2_dynamicBody || !other->IsEnabled()) return;
                // Two solid shapes that are both not dynamic do not push each other and report
                // nothing; at least one must be a trigger.
                if (!f->IsSensor() && !g->IsSensor()) return;
                // Two kinematic bodies find each other twice; one of the two finds counts.
                if (other->GetType() == b2_kinematicBody && std::less<const b2Body*>()(other, body)) return;
                if (!FiltersMeet(f, g)) return;
                // The query compares only enlarged bounding boxes, so the real shapes are tested
                // before the pair counts.
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(),
                                   other->GetTransform()))
                    return;
                Collider2D* a = ColliderOf(f);
                Collider2D* b = ColliderOf(g);
                now.push_back({a, b, Ref<Collider2D>(a), Ref<Collider2D>(b)});
            });
            s.world.QueryAABB(&query, f->GetAABB(0));
        }
    }
    // The pair is the same whichever collider comes first.
    auto same = [](const KinematicPair& x, const KinematicPair& y) {
        return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
    };
    for (const KinematicPair& p : s.kinematicPairs)
        if (std::none_of(now.begin(), now.end(), [&](const KinematicPair& q) { return same(p, q); })) {
            ContactEvent e;
            e.kind = ContactEvent::Kind::TriggerExit;
            e.a = p.aRef;
            e.b = p.bRef;
            s.events.push_back(std::move(e));
        }
    for (const KinematicPair& p : now)
        if (std::none_of(s.kinematicPairs.begin(), s.kinematicPairs.end(),
                         [&](const KinematicPair& q) { return same(p, q); })) {
            ContactEvent e;
            e.kind = ContactEvent::Kind::TriggerEnter;
            e.a = p.aRef;
            e.b = p.bRef;
            s.events.push_back(std::move(e));
        }
    s.kinematicPairs = std::move(now);
}

namespace {

// The behaviours that hear of a contact of collider: those on its object and on its body's object.
std::vector<Ref<PhysicsBehaviour2D>> ListenersOf(Collider2D* collider) {
    std::vector<Ref<PhysicsBehaviour2D>> out;
    auto add = [&out](GameObject* g) {
        for (const auto& c : g->Components())
            if (auto* b = dynamic_cast<PhysicsBehaviour2D*>(c.get()); b && b->IsActiveAndEnabled())
                out.emplace_back(b);
    };
    add(collider->GetGameObject());
    // When body and collider share an object it is searched only once, so no behaviour hears of
    // the same contact twice.
    if (Rigidbody2D* body = collider->AttachedRigidbody();
        body && body->GetGameObject() != collider->GetGameObject())
        add(body->GetGameObject());
    return out;
}

}  // namespace

void PhysicsWorld2D::Deliver() {
    State& s = S();
    // Handlers may end contacts (a disabled collider ends its own); those wait for the next step.
    std::vector<ContactEvent> events;
    events.swap(s.events);
    for (const ContactEvent& e : events) {
        // Each event is told twice, once from each side, so both colliders' behaviours see the
        // other one as the other.
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = (side == 0 ? e.a : e.b).Get();
            Collider2D* other = (side == 0 ? e.b : e.a).Get();
            // If either collider is gone the event is dropped for both sides, so an exit is not
            // reported for a destroyed collider.
            if (!self || !other) break;
            Collision2D collision;
            if (e.kind == ContactEvent::Kind::CollisionEnter || e.kind == ContactEvent::Kind::CollisionExit) {
                collision.collider = other;
                collision.otherCollider = self;
                collision.rigidbody = other->AttachedRigidbody();
                collision.point = e.point;
                // The stored normal points from a to b, so it is turned round for b. The velocity
                // below follows suit: if a moves at (300, 0) towards a resting b, a is told (-300,
                // 0) and b is told (300, 0).
                collision.normal = side == 0 ? e.normal : -e.normal;
                collision.relativeVelocity =
                    side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
            }
            // The listeners are gathered before the first handler runs, so one that a handler adds
            // does not hear of this event on this side.
            for (auto& ref : ListenersOf(self)) {
                PhysicsBehaviour2D* b = ref.Get();
                // Re-read both sides: an earlier handler may have destroyed either.
                Collider2D* selfNow = (side == 0 ? e.a : e.b).Get();
                Collider2D* otherNow = (side == 0 ? e.b : e.a).Get();
                if (!b || !b->IsActiveAndEnabled() || !selfNow || !otherNow) continue;
                try {
                    switch (e.kind) {
                        case ContactEvent::Kind::TriggerEnter:
                            b->OnTriggerEnter2D(*otherNow);
                            break;
                        case ContactEvent::Kind::TriggerExit:
                            b->OnTriggerExit2D(*otherNow);
                            break;
                        case ContactEvent::Kind::CollisionEnter:
                            b->OnCollisionEnter2D(collision);
                            break;
                        case ContactEvent::Kind::CollisionExit:
                            b->OnCollisionExit2D(collision);
                            break;
                    }
                } catch (const std::exception& ex) {
                    Engine::ReportException(ex, b);
                }
            }
        }
    }
}

std::optional<RaycastHit2D> PhysicsWorld2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                                    int layerMask, bool hitTriggers) {
    const float length = glm::length(direction);
    // The direction may have any length but needs one, because it is divided by it, and Box2D does
    // not accept a ray of no length.
    if (length <= 1e-6f || distance <= 0) return std::nullopt;
    Sync();
    const glm::vec2 dir = direction / length;
    const float upm = unitsPerMetre_;
    struct Callback : b2RayCastCallback {
        int mask;
        bool triggers;
        b2Fixture* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1.f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            // Returning -1 tells Box2D to pass over this fixture and leave the ray as long as it
            // was.
            if ((f->GetFilterData().categoryBits & mask) == 0 || (!triggers && f->IsSensor())) return -1.f;
            best = f;
            point = p;
            normal = n;
            fraction = frac;
            // Box2D reports hits in no set order. Returning the fraction cuts the ray off at this
            // hit, so a later report can only be nearer and the last one kept is the nearest.
            return frac;
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    const glm::vec2 end = origin + dir * distance;
    S().world.RayCast(&cb, b2Vec2(origin.x / upm, origin.y / upm), b2Vec2(end.x / upm, end.y / upm));
    if (!cb.best) return std::nullopt;
    RaycastHit2D hit;
    hit.collider = ColliderOf(cb.best);
    hit.point = glm::vec2(cb.point.x, cb.point.y) * upm;
    hit.normal = glm::vec2(cb.normal.x, cb.normal.y);
    hit.fraction = cb.fraction;
    // The fraction is a share of the whole ray: 0.25 of a distance of 400 is a hit at 100 units.
    hit.distance = cb.fraction * distance;
    return hit;
}

// Fills `out` with the colliders that touch the circle, triggers included, nearest first. What the
// vector held before is cleared even when the radius is not positive.
void PhysicsWorld2D::OverlapCircleAll(glm::vec2 point, float radius, std::vector<Collider2D*>& out,
                                      int layerMask, const Rigidbody2D* ignore) {
    out.clear();
    if (radius <= 0) return;
    Sync();
    const float upm = unitsPerMetre_;
    b2CircleShape circle;
    circle.m_radius = radius / upm;
    b2Transform at;
    at.Set(b2Vec2(point.x / upm, point.y / upm), 0.f);
    // Without a body to ignore this stays null, which no fixture's body equals, so nothing is left
    // out.
    const b2Body* ignored = ignore ? static_cast<b2Body*>(ignore->body_) : nullptr;
    std::vector<std::pair<float, Collider2D*>> found;
    auto query = MakeQuery([&](b2Fixture* f) {
        if ((f->GetFilterData().categoryBits & layerMask) == 0 || f->GetBody() == ignored) return;
        if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) return;
        b2DistanceInput in;
        in.proxyA.Set(&circle, 0);
        in.proxyB.Set(f->GetShape(), 0);
        in.transformA = at;
        in.transformB = f->GetBody()->GetTransform();
        // Without radii the distance runs from the query's centre to the nearest point of a box,
        // zero inside it, but to the centre of a circle collider. This value decides the order
        // only; the overlap test above decides what is in.
        in.useRadii = false;
        b2SimplexCache cache;
        // Box2D reads the cache as a starting guess, so it must be marked empty before the first
        // call.
        cache.count = 0;
        b2DistanceOutput d;
        b2Distance(&d, &cache, &in);
        found.push_back({d.distance, ColliderOf(f)});
    });
    b2AABB box;
    box.lowerBound.Set(at.p.x - circle.m_radius, at.p.y - circle.m_radius);
    box.upperBound.Set(at.p.x + circle.m_radius, at.p.y + circle.m_radius);
    S().world.QueryAABB(&query, box);
    // Stable, so colliders at equal distance keep the order in which the query found them.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [distance, collider] : found) out.push_back(collider);
}

// The first of the sorted list, or null when nothing overlaps or the radius is not positive.
Collider2D* PhysicsWorld2D::OverlapCircle(glm::vec2 point, float radius, int layerMask,
                                          const Rigidbody2D* ignore) {
    std::vector<Collider2D*> all;
    OverlapCircleAll(point, radius, all, layerMask, ignore);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
