#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An app version of two to four dot-separated numbers, compared number by number;
// a missing part counts lower than any present one (1.2 < 1.2.0).
struct AppVersion {
    std::vector<int> parts;

    static std::optional<AppVersion> Parse(std::string_view text);
    std::string ToString() const;
    std::strong_ordering operator<=>(const AppVersion& o) const;
    bool operator==(const AppVersion& o) const { return parts == o.parts; }
};
