/*
 * Builds pets in code from sprites and components. The root carries the behaviour, its Model child
 * takes the motion, and the body under it carries the eyes and mouth. The species picks the body
 * sprite, face position, animator controller and animation script through small switches; the
 * other settings are shared. ShippedModels wraps Build into one maker per species, and
 * RegisterParticles supplies the pooled effects that the models refer to by name.
 */
#include "pet/PetModels.h"

#include <array>
#include <map>
#include <string>

#include "pet/CharacterActions.h"
#include "pet/CharacterSounds.h"
#include "pet/DecoSupport.h"
#include "pet/DraggableObject.h"
#include "pet/FaceController.h"
#include "pet/ParticleOnTouch.h"
#include "pet/ParticlePool.h"
#include "pet/SpeciesAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/SpriteRenderer.h"

using engine::GameObject;

namespace pet {
namespace {

// Sprites are drawn 256 px to the unit, so a body sprite is one unit wide; the sprites' shapes sit in
// a group scaled by 0.88, which the face positions follow.
constexpr float kPixelsPerUnit = 256.f;
// Over the soap bubbles, which are drawn over everything else of the bath.
constexpr int kEyesOrder = Bubble::SortingOrder + 1;
constexpr float kShapeScale = 0.88f;
// Height of the body's centre above the root. The collider uses it too, so the touch area follows
// if the body is moved.
constexpr float kBodyHeight = 0.45f;

// Offsets in unscaled sprite pixels from the centre, with y counted downwards; PxToLocal turns
// them into local units.
struct Face {
    float eyesY;  // px below the sprite's centre
    float mouthX, mouthY;
};

// The face positions of the bodies made by scripts/gen-pet-sprites (which prints them).
Face FaceOf(CharacterType t) {
    // A species without a case gets the common face, with eyes 22 and mouth 49.7 pixels below the
    // centre. One whose body is drawn differently needs its own case, or its face sits in the
    // wrong place.
    switch (t) {
        case CharacterType::Cheese:
            return {52, 0, 82.4f};
        case CharacterType::Eggplant:
            return {36, 0, 66.4f};
        case CharacterType::Onion:
            return {38, 0, 68.4f};
        case CharacterType::Bee:
            return {14, 0, 44.4f};
        case CharacterType::Reaper:
            return {26, 0, 56.4f};
        case CharacterType::Butterfly:
            return {22, 0, 52.4f};
        case CharacterType::Sparrow:
        case CharacterType::Pigeon:
        case CharacterType::Dove:
        case CharacterType::Magpie:
            return {22, 0, 54.f};
        case CharacterType::Catsamsaek:
        case CharacterType::Catnoraeng:
        case CharacterType::Catsiamese:
            return {22, 0, 51.7f};
        default:
            return {22, 0, 49.7f};
    }
}

// Flips y, because pixels count down and local space counts up. Eyes at 52 give -52 * 0.88 / 256,
// about -0.179. The z value is already in local units and passes unchanged.
glm::vec3 PxToLocal(float x, float y, float z) {
    return {x * kShapeScale / kPixelsPerUnit, -y * kShapeScale / kPixelsPerUnit, z};
}

std::shared_ptr<engine::Sprite> S(const char* name) {
    return engine::SpriteRegistry::Get(name);
}

// The position is relative to the parent. The renderer is returned so that the caller can still
// set a colour or a sorting order.
engine::SpriteRenderer* AddSprite(GameObject* parent, const char* name, const std::string& sprite,
                                  glm::vec3 localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(localPosition);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(engine::SpriteRegistry::Get(sprite));
    sr->SetPixelsPerUnit(kPixelsPerUnit);
    return sr;
}

// The clips are loaded on the first call and kept, so building another pet does not load the files
// again.
const std::map<CharacterSoundType, engine::AudioClipPtr>& Voices() {
    static const std::map<CharacterSoundType, engine::AudioClipPtr> voices = [] {
        // Each id is also the file name, so Sleep loads voice/Sleep.wav. Adding a voice means
        // adding a row and raising the array's size.
        static constexpr std::array<std::pair<CharacterSoundType, const char*>, 10> ids = {{
            {CharacterSoundType::MaxCarePlay, "MaxCarePlay"},
            {CharacterSoundType::MaxCareClearness, "MaxCareClearness"},
            {CharacterSoundType::MaxCareHungry, "MaxCareHungry"},
            {CharacterSoundType::Refusal, "Refusal"},
            {CharacterSoundType::Wakeup, "Wakeup"},
            {CharacterSoundType::TouchClearness, "TouchClearness"},
            {CharacterSoundType::LowClearness, "LowClearness"},
            {CharacterSoundType::TouchPlay1, "TouchPlay1"},
            {CharacterSoundType::TouchPlay2, "TouchPlay2"},
            {CharacterSoundType::Sleep, "Sleep"},
        }};
        std::map<CharacterSoundType, engine::AudioClipPtr> m;
        // A clip that fails to load leaves no entry, so the map may lack some types.
        for (const auto& [type, id] : ids)
            if (auto clip = engine::AudioClip::Load(std::string("voice/") + id + ".wav")) m[type] = clip;
        return m;
    }();
    return voices;
}

// Groups species for the choice of animator controller; AddScript also uses it to find the cats.
enum class Kind { State, Reaper, Birds, Cat };

Kind KindOf(CharacterType t) {
    switch (t) {
        case CharacterType::Reaper:
            return Kind::Reaper;
        // Bee and Butterfly have no script of their own: they fly, as the birds do.
        case CharacterType::Sparrow:
        case CharacterType::Pigeon:
        case CharacterType::Dove:
        case CharacterType::Magpie:
        case CharacterType::Bee:
        case CharacterType::Butterfly:
            return Kind::Birds;
        case CharacterType::Catsamsaek:
        case CharacterType::Catnoraeng:
        case CharacterType::Catsiamese:
            return Kind::Cat;
        // The remaining species count as State, including ones added later without a case.
        default:
            return Kind::State;
    }
}

// The species is ignored for now: each one gets the same offsets.
WaypointOffsets OffsetsFor(CharacterType) {
    WaypointOffsets o;
    // A slight turn in the main room (mirrored at random on each entry), facing the camera elsewhere.
    o.MainroomOffsetRot = {0.f, 14.f, 0.f};
    // The bedroom turn goes the opposite way to the main room's unmirrored one and is smaller, 10
    // against 14.
    o.BedroomOffsetRot = {0.f, -10.f, 0.f};
    return o;
}

// Adds exactly one animation script. KindOf and this switch have different defaults: a species
// listed in neither counts as State there but gets BirdsAnimation here, so a new species should be
// considered in both.
void AddScript(GameObject* root, CharacterType t) {
    const WaypointOffsets o = OffsetsFor(t);
    switch (t) {
        case CharacterType::Acornrat:
            root->AddComponent<AcornratAnimation>(o);
            break;
        case CharacterType::Bear:
            root->AddComponent<BearAnimation>(o);
            break;
        case CharacterType::Cheese:
            root->AddComponent<CheeseAnimation>(o);
            break;
        case CharacterType::Eggplant:
            root->AddComponent<EggplantAnimation>(o);
            break;
        case CharacterType::FennecFox:
            root->AddComponent<FennecFoxAnimation>(o);
            break;
        case CharacterType::Onion:
            root->AddComponent<OnionAnimation>(o);
            break;
        case CharacterType::PinkRabbit:
            root->AddComponent<PinkRabbitAnimation>(o);
            break;
        case CharacterType::Puppy:
            root->AddComponent<PuppyAnimation>(o);
            break;
        case CharacterType::Reaper:
            root->AddComponent<ReaperAnimation>(o);
            break;
        default:
            // The cats share one script and are recognised by kind, so a new cat needs a case in
            // KindOf only.
            if (KindOf(t) == Kind::Cat)
                root->AddComponent<CatAnimation>(o);
            else
                // The butterfly and the bee flutter faster than the birds.
                root->AddComponent<BirdsAnimation>(
                    o, t == CharacterType::Bee || t == CharacterType::Butterfly ? 1.4f : 1.f);
            break;
    }
}

// A pool maker for the looping smell. At 3 puffs a second living 1.6 to 2.2 s, about six are in
// the air at once. At the spot's scale a puff is roughly 0.1 to 0.17 units wide.
GameObject* MakeSmell(GameObject* parent) {
    GameObject* go = GameObject::Create("smell", parent);
    // Sizes in the smell spot's scale of 0.006; the puffs drift upwards.
    go->AddComponent<engine::ParticleSystem>()->Apply({.duration = 2.f,
                                                       .looping = true,
                                                       .lifetime = {1.6f, 2.2f},
                                                       .speed = {4.f, 10.f},
                                                       .size = {16.f, 28.f},
                                                       .rateOverTime = 3.f,
                                                       .shapeRadius = 10.f,
                                                       .gravity = {0.f, 30.f, 0.f},
                                                       .sprite = S("pet_smell_puff")});
    go->AddComponent<Rooms::DecoSupport>();
    return go;
}

// A pool maker for the tap effect: six hearts released together at time 0. ParticleOnTouch scales
// the burst by 0.05 for a pet of scale 1, so sizes of 3 to 5 become 0.15 to 0.25 units.
GameObject* MakeTouchBurst(GameObject* parent) {
    GameObject* go = GameObject::Create("characterTouch", parent);
    go->AddComponent<engine::ParticleSystem>()->Apply({.duration = 0.3f,
                                                       .lifetime = {0.6f, 0.9f},
                                                       .speed = {6.f, 10.f},
                                                       .size = {3.f, 5.f},
                                                       .bursts = {{0.f, 6}},
                                                       .shapeRadius = 1.f,
                                                       .sprite = S("pet_touch_heart")});
    return go;
}

}  // namespace

const char* PetModels::ControllerFor(CharacterType species) {
    switch (KindOf(species)) {
        case Kind::Birds:
            return "pet_birds";
        case Kind::Cat:
            return "pet_cat";
        // The Reaper has a kind and a script of its own but shares this controller with the State
        // species.
        default:
            return "pet_state";
    }
}

// Relative to the body, and worked out as in Build, so the two must change together.
glm::vec3 PetModels::EyesLocalPosition(CharacterType species) {
    return PxToLocal(0.f, FaceOf(species).eyesY, -0.06f);
}

// Follows the object names given in Build; renaming Model or Body there breaks this path. A null
// model gives null.
GameObject* PetModels::BodyOf(GameObject* model) {
    if (!model) return nullptr;
    return model->Find("Model/Body");
}

// Assembles one pet under the parent and returns its root. The order matters where a component
// starts work as soon as it is added, so parts and settings are prepared before the components
// that use them.
GameObject* PetModels::Build(CharacterType t, GameObject* parent) {
    const std::string species(CharacterTypeName(t));
    GameObject* root = GameObject::Create("character", parent);
    root->SetTag("Character");

    // A separate child for the visuals, so motion can be applied to it without moving the root.
    GameObject* model = GameObject::Create("Model", root);
    // The shadow sprite is opaque; the renderer makes it faint.
    AddSprite(model, "Shadow", "pet_shadow", {0.f, 0.02f, 0.05f})
        ->SetColor(engine::Color(1.f, 1.f, 1.f, 0.22f));
    // The sprite name is built from the species name, so the two must match exactly for the body
    // to be found.
    engine::SpriteRenderer* body = AddSprite(model, "Body", "pet_body_" + species, {0.f, kBodyHeight, 0.f});
    GameObject* bodyObj = body->GetGameObject();
    const Face f = FaceOf(t);
    // The face stands well in front of the body, so the sway and the sleeping pose never turn it behind.
    engine::SpriteRenderer* eyes =
        AddSprite(bodyObj, "Eyes", "pet_eyes_open", PxToLocal(0.f, f.eyesY, -0.06f));
    // Drawn over the soap bubbles, so a soaped pet still looks out of the foam.
    eyes->SetSortingOrder(kEyesOrder);
    // Keeps the default sorting order, unlike the eyes, so foam can cover it.
    engine::SpriteRenderer* mouth =
        AddSprite(bodyObj, "Mouth", "pet_mouth_smile", PxToLocal(f.mouthX, f.mouthY, -0.06f));

    auto* animator = root->AddComponent<engine::Animator>();
    animator->LoadController(ControllerFor(t));

    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->SetCenter({0.f, kBodyHeight, 0.f});
    // Centred at 0.45 and 0.9 high, the box reaches from the root's height 0 up to 0.9, slightly
    // inside the one-unit sprite.
    collider->SetSize({0.9f, 0.9f, 0.3f});

    auto* actions = root->AddComponent<CharacterActions>();
    // The motion acts on Model, while the collider sits on the root and so does not sway with it.
    actions->SetMotionTarget(model->GetTransform());
    // Gentle motion at the pet's size (one unit tall).
    actions->idleAmplitudePosition = 0.035f;
    actions->idleFrequencyPosition = 2.2f;
    actions->idleAmplitudeRotation = 8.f;
    actions->idleFrequencyRotation = 0.9f;
    actions->idleAmplitudeScale = 0.025f;
    actions->idleFrequencyScale = 2.4f;
    actions->headRotationAngle = 30.f;
    actions->headRotationDuration = 0.25f;
    actions->jumpDuration = 0.5f;

    // The face's settings come before the component is added: blinking starts when it is created.
    FaceController face;
    // This local object is only a carrier for settings; the component on the root is made from it
    // below.
    face.eyesRenderer.Reset(eyes);
    face.mouthRenderer.Reset(mouth);
    // The first frame is the sprite the eyes were created with, and the frames run from open to
    // closed.
    face.eyeBlinkTextures = {S("pet_eyes_open"), S("pet_eyes_half"), S("pet_eyes_closed")};
    face.enableMouthBlink = true;
    face.mouthBlinkTextures = {S("pet_mouth_smile"), S("pet_mouth_small"), S("pet_mouth_open")};
    // Replaces the default of 4 to 8, so the mouth moves less often.
    face.mouthBlinkMinInterval = 6.f;
    face.mouthBlinkMaxInterval = 12.f;
    // One sprite per part is enough, because ApplyFaceSetting shows index 0 only.
    face.likeFaceSetting = {{S("pet_eyes_like")}, {S("pet_mouth_like")}};
    face.eatFaceSetting = {{S("pet_eyes_eat")}, {S("pet_mouth_eat")}};
    face.sleepFaceSetting = {{S("pet_eyes_sleep")}, {S("pet_mouth_sleep")}};
    face.sadFaceSetting = {{S("pet_eyes_sad")}, {S("pet_mouth_sad")}};
    root->AddComponent<FaceController>(face);

    auto* touch = root->AddComponent<ParticleOnTouch>();
    // Must be the name used in RegisterParticles, or the pool finds no burst and taps show
    // nothing.
    touch->particleName = TouchParticleName;
    touch->particleOffset = {0.f, 0.7f, -0.1f};
    // Lets a new burst begin when 70% of the last one has passed, so quick taps overlap slightly.
    touch->overlapPercentage = 0.3f;

    // Added after the animator, the actions, the face and the touch effect, so these are already
    // on the root when the script is created.
    AddScript(root, t);

    root->AddComponent<CharacterSounds>()->CharacterSoundClips = Voices();
    return root;
}

// Builds nothing yet: each entry is a maker that calls Build when used. The loop casts 0 to
// kCharacterTypeCount - 1, so the species values must run without gaps.
CharacterManager::CharDic PetModels::ShippedModels() {
    CharacterManager::CharDic dic;
    for (int i = 0; i < kCharacterTypeCount; ++i) {
        const auto t = static_cast<CharacterType>(i);
        // The species is captured by value, since the loop variable is gone by the time the maker
        // runs.
        dic[t] = [t](GameObject* parent) { return Build(t, parent); };
    }
    return dic;
}

void PetModels::RegisterParticles() {
    // Makes repeated calls harmless. The smell's name alone is tested because both templates are
    // registered together here; a second registration would log errors.
    for (const auto& e : ParticlePool::Templates())
        if (e.name == CharacterManager::SmellParticleName) return;
    // One copy, so only one smell can be out at a time.
    ParticlePool::RegisterTemplate({CharacterManager::SmellParticleName, MakeSmell, 1});
    // Three copies leave room for overlap: a second burst can start at 0.84 s while the first is
    // out until 1.2 s.
    ParticlePool::RegisterTemplate({TouchParticleName, MakeTouchBurst, 3});
}

}  // namespace pet
