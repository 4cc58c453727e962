/*
 * Reads the coupon code from the settings and offers it only when it has the required form.
 */
#include "core/data/Coupon.h"

#include <algorithm>

#include "platform/device/Settings.h"

namespace Data {

std::string Coupon::GemCode() {
    std::string code = engine::Settings::Get<std::string>("/coupon/code", "");
    // "abcd" passes, while "abc", "Abcd" and "ab1d" give an empty string, which Codes turns into
    // an empty list.
    bool valid = code.size() == 4 &&
                 std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return valid ? code : std::string();
}

std::vector<std::string> Coupon::Codes() {
    std::string code = GemCode();
    if (code.empty()) return {};
    return {code};
}

}  // namespace Data
