#pragma once
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace core {

struct NumberFormat;

// The composite format "{0} of {1}" with doubled braces as literals. A format item may carry an
// alignment and a number format: "{0,-8}", "{0:n0}", "{1,6:F1}". Numbers are written with the
// separators of a NumberFormat (the current one unless named); texts ignore the number format.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

// One argument of a composite format, keeping numbers as numbers so their format item applies.
class FormatArg {
public:
    using Value = std::variant<std::string, std::int64_t, std::uint64_t, double, float>;

    template <class T>
    FormatArg(const T& v) : value_(Convert(v)) {}  // NOLINT: implicit on purpose

    const Value& Get() const { return value_; }
    // The argument written with `specifier` ("" for its default text).
    std::string Write(std::string_view specifier, const NumberFormat& format) const;

private:
    template <class T>
    static Value Convert(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return std::string(v ? "True" : "False");
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, v);
        } else if constexpr (std::is_same_v<T, float>) {
            return v;
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(v);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return static_cast<std::int64_t>(v);
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<std::uint64_t>(v);
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return std::string();
        } else {
            return ToText(v);
        }
    }
    Value value_;
};

// Text arguments: a number format in an item is ignored, as it is for any text.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);
std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args,
                            const NumberFormat& numberFormat);
const NumberFormat& CurrentNumberFormat();

// Numbers are written with the current number format.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatComposite(format, std::vector<FormatArg>{FormatArg(args)...}, CurrentNumberFormat());
}

}  // namespace core
