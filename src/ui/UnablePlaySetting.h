#pragma once
#include <functional>
#include <utility>

#include "ui/Setting.h"

// The argument of the too-sleepy-to-play popup: what to run once the player has skipped the sleep
// (the mini-game opener that was refused, so it meets the sleepiness gate again).
class UnablePlaySetting : public Setting {
public:
    explicit UnablePlaySetting(std::function<void()> onSleepTimeSkipped)
        : OnSleepTimeSkipped(std::move(onSleepTimeSkipped)) {}
    std::function<void()> OnSleepTimeSkipped;
};
