/*
 * Lets a test check which UI commands were given and in what order, by appending a short phrase to
 * one list for each. The two queries leave no entry and answer from flags that a test may set
 * itself.
 */
#pragma once
#include <string>
#include <vector>

#include "pet/CareActionUi.h"

namespace pet_test {

// The main UI as the toilet, the bath and feeding reach it: records each call.
class CareActionUiProbe : public pet::ICareActionUi {
public:
    void PulseCleaningGauge() override { calls.push_back("pulse"); }
    void BlockScreenTouch(bool isBlock) override {
        blocked = isBlock;
        calls.push_back(isBlock ? "block" : "unblock");
    }
    // Leaves the blocked flag alone and drops the fraction: 1.5 is recorded as "block for 1 s".
    void BlockScreenTouchForDuration(float seconds) override {
        calls.push_back("block for " + std::to_string(static_cast<int>(seconds)) + " s");
    }
    bool IsBlockScreen() override { return blocked; }
    bool IsPointerOverUI() override { return pointerOverUi; }
    void SetSoapHintVisible(bool visible) override {
        calls.push_back(visible ? "soap hint" : "no soap hint");
    }
    void ShowShowerHead() override { calls.push_back("shower head"); }
    void HideShowerHead() override { calls.push_back("no shower head"); }
    void ShowFoodShop() override { calls.push_back("food shop"); }

    // Matches whole phrases, so counting "block" leaves out "unblock" and the timed blocks.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    std::vector<std::string> calls;
    bool blocked = false;
    bool pointerOverUi = false;
};

}  // namespace pet_test
