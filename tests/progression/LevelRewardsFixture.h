#pragma once
#include <nlohmann/json.hpp>

#include "core/data/SaveTestFixture.h"
#include "progression/rewards/RewardsService.h"

namespace rewards_test {

// Saved records on disk after the first run, with the real rewards service and six levels: 2 pays
// coins and gems, 3 a food and coins, 4 nothing, 5 a gem, and 6 needs no experience at all.
class LevelRewardsFixture : public save_test::SaveFixture {
protected:
    void SetUp() override {
        rewards = &service;
        save_test::SaveFixture::SetUp();
        tables.SetRows("PlayerLevel", nlohmann::json::parse(R"([
            {"key": 1, "needExp": 10, "availableRewards": false, "rewards": ""},
            {"key": 2, "needExp": 20, "availableRewards": true, "rewards": "money[coin]*100/money[gem]*5"},
            {"key": 3, "needExp": 30, "availableRewards": true,
             "rewards": "food[food_apple]*2/money[coin]*50"},
            {"key": 4, "needExp": 40, "availableRewards": false, "rewards": ""},
            {"key": 5, "needExp": 50, "availableRewards": true, "rewards": "money[gem]*1"},
            {"key": 6, "needExp": 0, "availableRewards": false, "rewards": ""}])"));
        Boot();
        CompleteTutorial();
    }

    progression::RewardsService service;
};

}  // namespace rewards_test
