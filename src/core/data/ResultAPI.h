#pragma once
#include <string>

namespace zyvo {

// The publisher platform's answer to a call: category code, detail code, the error's name and message.
struct ResultAPI {
    int code = 0;
    int detailCode = 0;
    std::string codeName;
    std::string message;
    bool success = false;

    bool IsSuccess() const { return success; }
};

}  // namespace zyvo
