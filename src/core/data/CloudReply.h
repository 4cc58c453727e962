#pragma once
#include <map>
#include <optional>
#include <string>

#include "core/data/ResultAPI.h"

namespace core {

// The answer of a cloud read: the platform's result (none in a development run) and the decoded value.
struct CloudValueReply {
    std::optional<zyvo::ResultAPI> result;
    std::optional<std::string> value;
};

// The answer of a read of all of the player's keys.
struct CloudMapReply {
    std::optional<zyvo::ResultAPI> result;
    std::optional<std::map<std::string, std::string>> values;
};

}  // namespace core
