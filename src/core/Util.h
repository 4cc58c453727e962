#pragma once
#include <functional>
#include <string>

namespace core {

class Util {
public:
    // The shared integer formatter of the animated coin, gem and score texts (ExtendClass::ToNumber).
    static const std::function<std::string(int)>& GetNumberFormat();
};

}  // namespace core

using core::Util;
