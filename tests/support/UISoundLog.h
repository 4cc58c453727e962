#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundManager.h"

namespace testing_support {

// The interface sounds that really play, through the shipped clip registry and the sound manager, on
// a backend that records them: "sound ButtonClick", with " looped" for a looping one.
class UISoundLog {
public:
    UISoundLog() : backend_(engine::SoundManager::UseBackend(std::make_unique<engine::NullAudioBackend>())) {}
    ~UISoundLog() { engine::SoundManager::Close(); }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> sounds;
        for (const auto& play : backend_->Plays())
            sounds.push_back("sound " + play.clip + (play.loop ? " looped" : ""));
        return sounds;
    }
    std::size_t Count() const { return backend_->Plays().size(); }

private:
    engine::NullAudioBackend* backend_;
};

}  // namespace testing_support

namespace testing_support {

// A test's log of widget actions with the interface sounds woven in where they played, so the order
// of sound and action shows: each entry or comparison first takes in the sounds played since.
class SoundAndActionLog {
public:
    using Entries = std::vector<std::string>;

    void push_back(std::string entry) {
        Sync();
        entries_.push_back(std::move(entry));
    }
    void clear() {
        Sync();
        entries_.clear();
    }
    const Entries& Get() const {
        Sync();
        return entries_;
    }
    friend bool operator==(const SoundAndActionLog& log, const Entries& expected) {
        return log.Get() == expected;
    }
    friend std::ostream& operator<<(std::ostream& out, const SoundAndActionLog& log) {
        out << "{";
        for (const auto& e : log.Get()) out << " \"" << e << "\"";
        return out << " }";
    }

private:
    void Sync() const {
        const Entries played = sounds_.Sounds();
        for (; seen_ < played.size(); ++seen_) entries_.push_back(played[seen_]);
    }

    UISoundLog sounds_;
    mutable Entries entries_;
    mutable std::size_t seen_ = 0;
};

}  // namespace testing_support
