#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

// Stand-in for the mobile ads SDK. Every answer and event comes on the main thread, on the next frame
// at the earliest, never inside the call. Settings under "/ads":
//   "videoSeconds": the length of a rewarded video (default 15);
//   "fill": whether a load finds an advertisement (default true), or a list of answers, load by load;
//   "faults": {"load": ..., "show": ...}: "fail" (or a list, call by call) makes loads fail with an
//     error and shows fail to show;
//   "answer": "watch" (play to the end by itself) or "close" (closed at once); without one the
//     player watches or closes it.
// Interstitials and banners load like videos; the game never shows them, and an interstitial asked to
// show fails to.
struct AdError {
    std::string message;
};

struct Reward {
    std::string type = "reward";
    double amount = 1;
};

struct AdapterStatus {
    std::string state;
    std::string description;
};
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;  // by adapter class name
};

// What every request carries: the devices that get test advertisements, and the child-directed tag.
enum class ChildDirectedTreatment { Unspecified, Yes, No };
struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
    ChildDirectedTreatment childDirected = ChildDirectedTreatment::Unspecified;
};

class MobileAds {
public:
    static constexpr const char* SettingPath = "/ads";
    static constexpr double DefaultVideoSeconds = 15;

    static void SetAppPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
    static void RaiseAdEventsOnMainThread(bool mainThread) { mainThread_ = mainThread; }
    static bool AppPausesOnBackground() { return pauseOnBackground_; }
    static bool RaisesAdEventsOnMainThread() { return mainThread_; }
    // Starts the one mediation adapter; the stand-in has nothing to start.
    static void InitializeMediationAdapter() { mediationStarted_ = true; }
    static bool MediationAdapterStarted() { return mediationStarted_; }
    static void SetRequestConfiguration(RequestConfiguration configuration);
    static const RequestConfiguration& GetRequestConfiguration();
    static void Initialize(std::function<void(InitializationStatus)> done);
    static bool IsInitialized() { return initialized_; }
    // Forgets the initialisation, its options and the load counts.
    static void ResetForTests();

private:
    friend class RewardedAd;
    friend class InterstitialAd;
    // Whether the n-th load of that kind finds an advertisement, and whether it fails.
    static std::optional<AdError> NextLoadError();
    static bool NextLoadFills();
    static std::optional<AdError> NextShowError();
    static bool initialized_;
    static bool pauseOnBackground_;
    static bool mainThread_;
    static bool mediationStarted_;
};

// The events of a full-screen advertisement; set by its owner after the load.
struct FullScreenEvents {
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void(AdError)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdPaid;
};

// A loaded rewarded video. It plays once: a second Show fails to show.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    // Answers with a video, or none and an error, or none and no error (no fill).
    static void Load(std::string unitId, std::string keyword, LoadCallback done);

    const std::string& UnitId() const { return unitId_; }
    bool CanShowAd() const { return !shown_; }
    // Opens the full-screen video; onReward runs when it has played to its end, before it closes.
    void Show(std::function<void(Reward)> onReward);
    // Whether a video of this stand-in shows now.
    static bool IsShowing();
    // The seconds left of the video that shows, 0 without one.
    static double SecondsLeft();
    // Closes the video that shows, as its close button does (tests).
    static void CloseShowing();

    FullScreenEvents events;

private:
    std::string unitId_;
    bool shown_ = false;
};

// A loaded interstitial; the game loads it and never shows it. The stand-in plays none: a show
// fails to show, on the next frame.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    static void Load(std::string unitId, std::string keyword, LoadCallback done);
    bool CanShowAd() const { return false; }
    void Show();
    void Destroy() { events = {}; }
    FullScreenEvents events;
};

enum class AdPosition { Top, Bottom };

// A full-width adaptive banner at the top or the bottom of the screen. The stand-in loads nothing and
// shows nothing; it remembers what was asked.
class BannerView {
public:
    BannerView(std::string unitId, AdPosition position) : unitId_(std::move(unitId)), position_(position) {}
    void LoadAd(std::string keyword) {
        keyword_ = std::move(keyword);
        ++loads_;
    }
    const std::string& UnitId() const { return unitId_; }
    AdPosition Position() const { return position_; }
    const std::string& Keyword() const { return keyword_; }
    int Loads() const { return loads_; }

private:
    std::string unitId_;
    AdPosition position_;
    std::string keyword_;
    int loads_ = 0;
};

}  // namespace engine::ads
