#pragma once
#include <map>
#include <string>
#include <string_view>

#include "core/data/ISavable.h"

namespace Data {

// Which built-in coupon codes were used (save id "CouponData").
class CouponData : public core::Savable<CouponData> {
public:
    static constexpr std::string_view TypeName = "Data.CouponData";
    static constexpr std::string_view SaveId = "CouponData";

    std::map<std::string, bool> CouponUsageStatus;

    template <class V>
    void VisitFields(V& v) {
        v("CouponUsageStatus", CouponUsageStatus);
    }

    void Init() override { CouponUsageStatus.clear(); }
    // Adds every built-in code the map lacks, as unused.
    void OnLoaded() override;

    struct CouponState {
        bool isValid = false;  // a built-in code
        bool isUse = false;    // already used
    };
    CouponState IsCouponValid(const std::string& code) const;
    // Grants the code's reward once and saves; an unknown or used code does nothing.
    void UseCoupon(const std::string& code);
};

}  // namespace Data
