#pragma once
#include <set>
#include <string>

namespace testing_support {

// While alive, the writes of the named records' save files fail as a failed sync does (the old file
// stays); Fail and Heal change the set. Ends with every write working again.
class FailingSaves {
public:
    explicit FailingSaves(std::set<std::string> saveIds = {});
    ~FailingSaves();
    FailingSaves(const FailingSaves&) = delete;
    FailingSaves& operator=(const FailingSaves&) = delete;

    void Fail(std::set<std::string> saveIds);
    void Heal() { Fail({}); }
};

}  // namespace testing_support
