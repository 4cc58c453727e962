/*
 * Builds one formatter on the first call and hands out the same object by reference afterwards.
 */
#include "core/Util.h"

#include "core/ExtendClass.h"

namespace core {

const std::function<std::string(int)>& Util::GetNumberFormat() {
    static const std::function<std::string(int)> format = [](int value) {
        return ExtendClass::ToNumber(value);
    };
    return format;
}

}  // namespace core
