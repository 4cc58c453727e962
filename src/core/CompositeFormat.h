#pragma once
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The composite format "{0} of {1}" with doubled braces as literals. Culture-aware number
// formats come with the extension helpers; here an index is replaced by the argument's text.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);

template <class T>
std::string ToText(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else {
        std::ostringstream os;
        os << v;
        return os.str();
    }
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatComposite(format, std::vector<std::string>{ToText(args)...});
}

}  // namespace core
