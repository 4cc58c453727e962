/*
 * Names the advertisement placements and the results an attempt can give. The class of a placement
 * fixes whether it completes without an advertisement, and its constructor argument fixes the
 * kind. AdManager::ShowAdRoutine reads both to choose between an immediate answer and a video,
 * then hands back an AdResult.
 */
#pragma once
#include <memory>

namespace Advertisement {

enum class AdType { None = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };

namespace Keys {

// A placement: the kind of advertisement it stands for, and whether it completes without one.
class IAdKey {
public:
    virtual ~IAdKey() = default;
    virtual AdType GetAdType() const = 0;
    virtual bool SkippAble() const = 0;
};

// Stores the kind but leaves SkippAble pure, so a concrete key class has to decide it.
class BaseAdKey : public IAdKey {
public:
    explicit BaseAdKey(AdType type) : ADType(type) {}
    AdType GetAdType() const override { return ADType; }

protected:
    AdType ADType;
};

// Combined with AdType::Rewarded, a skippable key yields the reward without a video. SkippAbleAd2
// behaves the same and differs only in type.
class SkippAbleAd1 : public BaseAdKey {
public:
    using BaseAdKey::BaseAdKey;
    bool SkippAble() const override { return true; }
};
class SkippAbleAd2 : public BaseAdKey {
public:
    using BaseAdKey::BaseAdKey;
    bool SkippAble() const override { return true; }
};
// Keys of this class reach the video path, which accepts AdType::Rewarded only.
class UnSkippAbleAd : public BaseAdKey {
public:
    using BaseAdKey::BaseAdKey;
    bool SkippAble() const override { return false; }
};

// The 16 placements, made once and never replaced.
struct AdKeys {
    // An inline static is one object for the whole program, so its address is stable.
    // AdManager::ShowAd relies on this, as it keeps a pointer to the key while the advertisement
    // runs.
    static inline const SkippAbleAd1 Banner{AdType::Banner};
    static inline const SkippAbleAd1 GetGemInAchievements{AdType::Interstitial};
    static inline const SkippAbleAd1 AfterEvolution{AdType::Interstitial};
    static inline const SkippAbleAd1 RoomChanged{AdType::Interstitial};
    static inline const SkippAbleAd1 GetAttendanceCheckRewards{AdType::Interstitial};
    static inline const SkippAbleAd1 MiniGameButtonClicked{AdType::Interstitial};
    static inline const SkippAbleAd1 AttendanceReward{AdType::Rewarded};
    static inline const SkippAbleAd1 MissionReward{AdType::Rewarded};
    static inline const SkippAbleAd2 RewardPack{AdType::Rewarded};
    static inline const SkippAbleAd2 GiftBox{AdType::Rewarded};
    static inline const SkippAbleAd2 SleepTimeSkip{AdType::Rewarded};
    static inline const UnSkippAbleAd MiniGameReward{AdType::Rewarded};
    static inline const UnSkippAbleAd OfflineReward{AdType::Rewarded};
    static inline const UnSkippAbleAd DailyCoin{AdType::Rewarded};
    static inline const UnSkippAbleAd DailyGem{AdType::Rewarded};
    static inline const UnSkippAbleAd LevelUpDoubleReward{AdType::Rewarded};
};

}  // namespace Keys

// Whether the caller may grant the reward the advertisement was for.
class AdResult {
public:
    explicit AdResult(bool isReward) : IsReward(isReward) {}
    virtual ~AdResult() = default;
    // Fixed at construction, so a result shared between holders cannot change its answer later.
    const bool IsReward;
};
class RewardAdResult : public AdResult {
public:
    using AdResult::AdResult;
};
class InterstitialAdResult : public AdResult {
public:
    InterstitialAdResult() : AdResult(false) {}
};
class BannerAdResult : public AdResult {
public:
    BannerAdResult() : AdResult(false) {}
};
// Nothing shown: a full-screen advertisement was open already.
class EmptyAdResult : public AdResult {
public:
    EmptyAdResult() : AdResult(false) {}
};

}  // namespace Advertisement
