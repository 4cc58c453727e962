/*
 * Simulates loading and showing advertisements, with outcomes taken from settings. A load draws
 * its outcome at the time of the call and hands it over through Later. RewardedAd::Show builds a
 * small UI tree whose overlay component counts down, then runs the reward and close callbacks that
 * lead back to the advertisement's events. The counters that step through listed answers are
 * shared by all advertisements and start again only on a reset.
 */
#include "platform/sdk/MobileAds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"
#include "platform/render/ShapeRaster.h"
#include "platform/sdk/SdkDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ads {

namespace {

// The position in the "fill" list counts only rewarded loads that got past the fault check. With
// faults/load ["fail"] and fill [false, true], the first load fails, the second uses fill entry 0
// and finds nothing, and the third finds a video.
int g_loads = 0;
int g_loadFaults = 0;
int g_showFaults = 0;
// The constant exists for the side effect of its initialiser, which registers the reset during
// static initialisation.
[[maybe_unused]] const bool kReset =
    StaticState::Register("engine::ads::MobileAds", &MobileAds::ResetForTests);

nlohmann::json Setting(const std::string& path) {
    return Settings::Get<nlohmann::json>(std::string(MobileAds::SettingPath) + path, nlohmann::json());
}

// A setting that is one answer for every call, or a list of answers call by call (past its end: none).
nlohmann::json Step(const nlohmann::json& value, int call) {
    // An absent setting arrives as null and is returned as it is, just like the end of a list, so
    // callers handle one "no answer" case.
    if (!value.is_array()) return value;
    if (call < static_cast<int>(value.size())) return value[static_cast<size_t>(call)];
    return nlohmann::json();
}

// Without a current engine fn runs at once, inside the caller's call. Callers therefore finish
// changing their own state before they come here.
void Later(std::function<void()> fn) {
    if (auto* engine = Engine::Current())
        engine->Post(std::move(fn));
    else
        fn();
}

// Both anchors are the same point, so the size delta is the real size and centre is the offset
// from that anchor. The close button, anchored at {1, 1} with centre -110 and size 120, spans 50
// to 170 units in from the right edge.
GameObject* Child(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 centre,
                  glm::vec2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return go;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
            glm::vec2 centre, glm::vec2 size, int fontSize, const Color& color) {
    auto* t = Child(parent, name, anchor, centre, size)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetBold(true);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

// The full-screen video: it covers every popup, takes every touch and the back key, counts down in
// real time and pays at its end. Closing it early pays nothing.
class RewardedVideoOverlay : public Component {
public:
    TIBBELOT_CLONEABLE(RewardedVideoOverlay)

    static inline Ref<RewardedVideoOverlay> showing;

    std::function<void()> onEnd;  // paid, then closed
    // Runs once, from Finish, whether the video was played to its end or closed early.
    std::function<void()> onClosed;
    double secondsLeft = MobileAds::DefaultVideoSeconds;
    bool closeAtOnce = false;
    Text* countdown = nullptr;

    void Awake() override {
        // The back key closes the video and reaches nothing below it.
        hook_ = Engine::Current()->AddPhaseHook(
            FramePhase::Input,
            [ref = Ref<RewardedVideoOverlay>(this)] {
                // The hook keeps a Ref and checks it on each run, as a bare pointer would dangle
                // if the hook were called after the component had gone.
                RewardedVideoOverlay* self = ref.Get();
                if (!self || !Input::GetKeyDown(KeyCode::Escape)) return;
                Input::ConsumeKey(KeyCode::Escape);
                self->Close();
            },
            GetGameObject());
    }
    void OnDestroy() override {
        if (Engine* engine = Engine::Current()) engine->RemovePhaseHook(hook_);
    }
    // The countdown uses unscaled time, so it goes on while game time is stopped. After the end or
    // a close, done_ turns further updates into no-ops, so neither callback can run twice.
    void Update() override {
        if (done_) return;
        if (closeAtOnce) return Close();
        secondsLeft = std::max(0.0, secondsLeft - Time::unscaledDeltaTime());
        // Rounded up, so 14.2 seconds show as 15 and 0 appears only when the time is over.
        if (countdown) countdown->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
        if (secondsLeft > 0) return;
        // Set before the callbacks: a Close called from the reward handler then returns at once,
        // and the close event still follows the reward. The video still counts as showing while
        // that handler runs, so another Show from there is refused.
        done_ = true;
        // The reward first, then the close, as the real SDK orders them.
        if (auto end = std::move(onEnd)) end();
        Finish();
    }
    void Close() {
        if (done_) return;
        done_ = true;
        Finish();
    }

private:
    // The callback is moved into a local first, because the component's members must not be relied
    // on after Destroy. Destroy comes before the call so that IsShowing already answers false and
    // the close handler can show another video.
    void Finish() {
        auto closed = std::move(onClosed);
        Destroy(GetGameObject());
        if (closed) closed();
    }
    int hook_ = 0;
    bool done_ = false;
};

}  // namespace

bool MobileAds::initialized_ = false;
bool MobileAds::pauseOnBackground_ = false;
bool MobileAds::mainThread_ = true;
bool MobileAds::mediationStarted_ = false;

namespace {
// Built on first use, so code that runs during static initialisation finds it constructed too.
RequestConfiguration& Configuration() {
    static RequestConfiguration configuration;
    return configuration;
}
}  // namespace

void MobileAds::SetRequestConfiguration(RequestConfiguration configuration) {
    Configuration() = std::move(configuration);
}

const RequestConfiguration& MobileAds::GetRequestConfiguration() {
    return Configuration();
}

// Each call uses up one answer, so a load must ask exactly once. Rewarded and interstitial loads
// draw from the same list. Anything but the text "fail" means no error.
std::optional<AdError> MobileAds::NextLoadError() {
    if (Step(Setting("/faults/load"), g_loadFaults++) == "fail")
        return AdError{"The ad server failed to answer"};
    return std::nullopt;
}

bool MobileAds::NextLoadFills() {
    const auto fill = Step(Setting("/fill"), g_loads++);
    // Only an explicit false means no fill. With [false], the first load finds nothing and the
    // second, past the end of the list, finds a video.
    return !fill.is_boolean() || fill.get<bool>();
}

std::optional<AdError> MobileAds::NextShowError() {
    if (Step(Setting("/faults/show"), g_showFaults++) == "fail") return AdError{"The video cannot be played"};
    return std::nullopt;
}

void MobileAds::Initialize(std::function<void(InitializationStatus)> done) {
    Later([done = std::move(done)] {
        // Set on delivery rather than in the call, and before done runs, so the callback already
        // sees IsInitialized as true.
        initialized_ = true;
        InitializationStatus status;
        status.adapters["Tibbelot.AdsStandIn"] = AdapterStatus{"Ready", "local stand-in"};
        if (done) done(status);
    });
}

void MobileAds::ResetForTests() {
    initialized_ = false;
    pauseOnBackground_ = false;
    mainThread_ = true;
    mediationStarted_ = false;
    Configuration() = {};
    g_loads = g_loadFaults = g_showFaults = 0;
}

// The outcome is fixed here, so a setting changed before delivery does not alter it. The second
// text is ignored. Unlike in Initialize, done is called without a check and must not be empty.
void RewardedAd::Load(std::string unitId, std::string, LoadCallback done) {
    auto error = MobileAds::NextLoadError();
    const bool fills = !error && MobileAds::NextLoadFills();
    Later([unitId = std::move(unitId), done = std::move(done), error, fills] {
        if (error) return done(nullptr, error);
        if (!fills) return done(nullptr, std::nullopt);
        auto ad = std::make_shared<RewardedAd>();
        ad->unitId_ = unitId;
        done(ad, std::nullopt);
    });
}

// A destroyed overlay may still be reachable until its object is removed, hence the check for a
// pending destroy.
bool RewardedAd::IsShowing() {
    RewardedVideoOverlay* overlay = RewardedVideoOverlay::showing.Get();
    return overlay && !overlay->GetGameObject()->IsPendingDestroy();
}

double RewardedAd::SecondsLeft() {
    return IsShowing() ? RewardedVideoOverlay::showing.Get()->secondsLeft : 0;
}

void RewardedAd::CloseShowing() {
    if (IsShowing()) RewardedVideoOverlay::showing.Get()->Close();
}

// The advertisement must be owned by a shared_ptr, or shared_from_this throws. A repeated show is
// refused before the fault list is asked and uses up no answer, while a show refused because of
// another video does use one.
void RewardedAd::Show(std::function<void(Reward)> onReward) {
    auto self = shared_from_this();
    auto error = shown_ ? std::optional<AdError>(AdError{"The video has been shown already"})
                        : MobileAds::NextShowError();
    if (!error && IsShowing()) error = AdError{"Another video is showing"};
    if (error) {
        // Capturing self keeps the advertisement alive until its event is delivered, even if the
        // owner drops it meanwhile.
        Later([self, error] {
            if (self->events.OnAdFullScreenContentFailed) self->events.OnAdFullScreenContentFailed(*error);
        });
        return;
    }
    // Set only past the checks, so an advertisement whose show failed can be tried again.
    shown_ = true;
    const auto length = Setting("/videoSeconds");
    const auto answer = Setting("/answer");

    GameObject* layer = sdk::SdkCanvas::Layer(sdk::SdkCanvas::AdvertisementOrder);
    auto* root = GameObject::Create("RewardedVideo", layer);
    auto* rt = root->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* screen = root->AddComponent<Image>();
    ShapeStyle backdrop;
    backdrop.fill = Color::FromHex(0x2B2140);
    backdrop.fillBottom = Color::FromHex(0x120D1C);
    screen->SetSprite(ShapeRaster::RoundedRect("AdBackdrop", 64, 256, 0, backdrop));
    screen->SetRaycastTarget(true);  // every touch stops here

    // A stand-in "commercial": a bright card in the middle of the dark screen.
    auto* card = Child(root, "Commercial", {0.5f, 0.5f}, {0, 40}, {840, 840});
    ShapeStyle cardStyle;
    cardStyle.fill = Color::FromHex(0xFFC83D);
    cardStyle.fillBottom = Color::FromHex(0xFF9EBB);
    cardStyle.shadow = ShapeShadow{};
    card->AddComponent<Image>()->SetSprite(ShapeRaster::RoundedRect("AdCard", 840, 840, 48, cardStyle));
    Label(card, "Brand", "TIBBELOT TREATS", {0.5f, 0.5f}, {0, 120}, {780, 120}, 72, Color::White())
        ->SetOutline(Color::FromHex(0x5A4636), 4);
    Label(card, "Slogan", "Snacks your pet will love!", {0.5f, 0.5f}, {0, -20}, {780, 80}, 44,
          Color::FromHex(0x5A4636));

    Label(root, "Title", sdk::SdkTexts::Get("sdk_ad_title", "Advertisement"), {0.5f, 1.f}, {0, -110},
          {700, 80}, 48, Color::White());
    auto* ring = Child(root, "Countdown", {0.f, 1.f}, {110, -110}, {120, 120});
    ShapeStyle ringStyle;
    ringStyle.fill = Color{1, 1, 1, 0.12f};
    ringStyle.outline = Color::White();
    ringStyle.outlineWidth = 6;
    ring->AddComponent<Image>()->SetSprite(ShapeRaster::Ellipse("AdCountdown", 120, 120, ringStyle));
    Text* countdown = Label(ring, "Seconds", "", {0.5f, 0.5f}, {0, 0}, {120, 120}, 52, Color::White());
    Label(root, "Hint", sdk::SdkTexts::Get("sdk_ad_hint", "Watch to the end to get your reward"), {0.5f, 0.f},
          {0, 200}, {960, 70}, 36, Color{1, 1, 1, 0.8f});

    auto* overlay = root->AddComponent<RewardedVideoOverlay>();
    // A negative length becomes 0, and such a video ends and pays on its first update, unless it
    // is set to close at once.
    overlay->secondsLeft =
        length.is_number() ? std::max(0.0, length.get<double>()) : MobileAds::DefaultVideoSeconds;
    // Only "close" changes anything; "watch" and an absent answer both leave the countdown running
    // with the close button in reach.
    overlay->closeAtOnce = answer == "close";
    overlay->countdown = countdown;
    countdown->SetText(std::to_string(static_cast<int>(std::ceil(overlay->secondsLeft))));
    Ref<RewardedVideoOverlay> ref(overlay);
    auto* close = Child(root, "Close", {1.f, 1.f}, {-110, -110}, {120, 120});
    sdk::SdkCanvas::CloseFace(close);
    close->AddComponent<Button>()->onClick().AddListener([ref] {
        if (RewardedVideoOverlay* o = ref.Get()) o->Close();
    });

    // Both callbacks hold self, so the advertisement outlives its owner's pointer for as long as
    // the video plays. The reward is the default one: type "reward", amount 1.
    overlay->onEnd = [self, onReward = std::move(onReward)] {
        if (onReward) onReward(Reward{});
    };
    overlay->onClosed = [self] {
        if (self->events.OnAdFullScreenContentClosed) self->events.OnAdFullScreenContentClosed();
    };
    RewardedVideoOverlay::showing = ref;
    // The handlers are looked up on delivery, so one set right after Show still gets its event
    // when an engine queues the call.
    Later([self] {
        if (self->events.OnAdFullScreenContentOpened) self->events.OnAdFullScreenContentOpened();
        if (self->events.OnAdImpressionRecorded) self->events.OnAdImpressionRecorded();
    });
}

// Shares the load fault list with rewarded videos but never asks for a fill, so it leaves the
// "fill" position untouched.
void InterstitialAd::Load(std::string, std::string, LoadCallback done) {
    auto error = MobileAds::NextLoadError();
    Later([done = std::move(done), error] {
        if (error) return done(nullptr, error);
        done(std::make_shared<InterstitialAd>(), std::nullopt);
    });
}

void InterstitialAd::Show() {
    // Held weakly, unlike a rewarded video: an interstitial dropped before delivery reports
    // nothing. One whose events were cleared by Destroy is silent too.
    Later([weak = weak_from_this()] {
        auto ad = weak.lock();
        if (!ad) return;
        // A copy: the handler may reload, which destroys this interstitial's events.
        auto failed = ad->events.OnAdFullScreenContentFailed;
        if (failed) failed(AdError{"The stand-in plays no interstitials"});
    });
}

}  // namespace engine::ads
