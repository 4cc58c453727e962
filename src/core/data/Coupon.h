#pragma once
#include <string>
#include <vector>

namespace Data {

// The built-in coupon codes: one code of four lower-case letters, the setting "/coupon/code", worth
// 100 gems. A setting that is not four lower-case letters gives no code.
class Coupon {
public:
    static std::vector<std::string> Codes();
    static std::string GemCode();
    static constexpr int GemReward = 100;
};

}  // namespace Data
