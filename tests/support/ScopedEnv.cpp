/*
 * Changes environment variables and remembers each previous value, with nullopt for one that was
 * unset.
 */
#include "support/ScopedEnv.h"

#include <cstdlib>

namespace testing_support {

void ScopedEnv::Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    // Backwards, so a variable set twice ends with its original value, not the first replacement.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second)
            ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            ::unsetenv(it->first.c_str());
    }
}

}  // namespace testing_support
