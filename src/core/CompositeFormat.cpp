#include "core/CompositeFormat.h"

namespace core {

std::string FormatComposite(std::string_view f, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(f.size() + 16);
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '{') {
            if (i + 1 < f.size() && f[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = f.find('}', i);
            if (close == std::string_view::npos) throw FormatError("Input string was not in a correct format.");
            std::string_view item = f.substr(i + 1, close - i - 1);
            size_t end = item.find_first_of(",:");
            std::string_view indexText = item.substr(0, end);
            if (indexText.empty()) throw FormatError("Input string was not in a correct format.");
            size_t index = 0;
            for (char d : indexText) {
                if (d < '0' || d > '9') throw FormatError("Input string was not in a correct format.");
                index = index * 10 + static_cast<size_t>(d - '0');
            }
            if (index >= args.size())
                throw FormatError("Index (zero based) must be greater than or equal to zero and less than the "
                                  "size of the argument list.");
            out += args[index];
            i = close;
        } else if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError("Input string was not in a correct format.");
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace core
