/*
 * Checks a code against the built-in ones, pays its reward and remembers it as used. UseCoupon
 * depends on IsCouponValid to let a code through just once.
 */
#include "core/data/CouponData.h"

#include <algorithm>

#include "core/MoneyType.h"
#include "core/Services.h"
#include "core/audio/PlayUISound.h"
#include "core/audio/UIAudioType.h"
#include "core/data/Coupon.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/services/IMainUi.h"

namespace Data {

void CouponData::OnLoaded() {
    // try_emplace leaves an existing entry alone, so a used code stays used after a load.
    for (const auto& code : Coupon::Codes()) CouponUsageStatus.try_emplace(code, false);
}

CouponData::CouponState CouponData::IsCouponValid(const std::string& code) const {
    auto codes = Coupon::Codes();
    CouponState state;
    state.isValid = std::find(codes.begin(), codes.end(), code) != codes.end();
    auto it = CouponUsageStatus.find(code);
    // A code missing from the map counts as unused.
    state.isUse = it != CouponUsageStatus.end() && it->second;
    return state;
}

void CouponData::UseCoupon(const std::string& code) {
    auto state = IsCouponValid(code);
    if (!state.isValid || state.isUse) return;
    if (code == Coupon::GemCode()) {
        StaticData::Player().AddGem(Coupon::GemReward);
        // From the screen centre, the origin of the effect canvas.
        core::Services::Get<core::IMainUi>().PlayMoneyEffectInCanvas({0.f, 0.f}, Coupon::GemReward, nullptr,
                                                                     MoneyType::Gem);
        core::PlayUISound(UIAudioType::Gem, false, false);
    }
    // Set before the save so that the stored record carries the mark and a repeated call returns
    // early.
    CouponUsageStatus[code] = true;
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

}  // namespace Data
