#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Environment variables set for one test's life: each is put back as it was (or unset) when the object
// goes away, the last set first.
class ScopedEnv {
public:
    ScopedEnv() = default;
    // Sets name to value at once; a null value unsets it.
    ScopedEnv(const char* name, const char* value) { Set(name, value); }
    ScopedEnv(const char* name, const std::string& value) { Set(name, value.c_str()); }
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // A null value unsets the variable.
    void Set(const char* name, const char* value);

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace testing_support
