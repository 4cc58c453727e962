#include "platform/engine/tween/Manager.h"

#include <memory>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/tween/TweenCore.h"

namespace engine::tween {

using detail::TweenCore;
using TweenList = std::vector<std::shared_ptr<TweenCore>>;

namespace {

struct State {
    TweenList active;
    TweenList pending;  // created since the last Tick began
    bool ticking = false;
};

State& GetState() {
    static State state;
    return state;
}

bool Gone(const std::shared_ptr<TweenCore>& core) {
    return core->killed || core->nested;
}

// Calls `fn` for every live root tween in `list`. Indices, not iterators: callbacks may add to the lists
// or clear them. Tweens added meanwhile are not visited.
template <class F>
void ForEachLive(TweenList& list, F&& fn) {
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        std::shared_ptr<TweenCore> core = list[i];
        if (!Gone(core)) fn(core);
    }
}

// Kills what matches, completing it first when asked.
template <class Match>
int KillMatching(bool complete, Match&& match) {
    State& s = GetState();
    int count = 0;
    auto kill = [&](const std::shared_ptr<TweenCore>& core) {
        if (!match(*core)) return;
        ++count;
        detail::Guarded(core, [&] { core->Kill(complete); });
    };
    ForEachLive(s.active, kill);
    ForEachLive(s.pending, kill);
    return count;
}

}  // namespace

void detail::Register(std::shared_ptr<TweenCore> core) {
    GetState().pending.push_back(std::move(core));
}

void detail::LogError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("tween: a callback threw something that is not a std::exception");
    }
}

void Manager::Tick(float scaledDelta, float unscaledDelta) {
    State& s = GetState();
    if (s.ticking) return;  // from inside a callback: the current Tick already covers this frame
    s.ticking = true;

    // Dead tweens are released only after the lists are consistent again: their callbacks' captures may
    // run arbitrary destructors.
    TweenList dead;
    for (auto& core : s.pending) (Gone(core) ? dead : s.active).push_back(std::move(core));
    s.pending.clear();

    const double scaled = scaledDelta > 0 ? scaledDelta : 0.0;
    const double unscaled = unscaledDelta > 0 ? unscaledDelta : 0.0;
    ForEachLive(s.active, [&](const std::shared_ptr<TweenCore>& core) {
        if (core->LinkDead()) {
            detail::Guarded(core, [&] { core->Kill(false); });
            return;
        }
        if (!core->playing) return;
        const double dt = core->unscaled ? unscaled : scaled;
        if (dt <= 0 && core->rendered) return;  // nothing would change
        detail::Guarded(core, [&] { core->Advance(core->elapsed + dt); });
    });

    size_t kept = 0;
    for (auto& core : s.active) {
        if (Gone(core))
            dead.push_back(std::move(core));
        else
            s.active[kept++] = std::move(core);
    }
    s.active.resize(kept);
    s.ticking = false;
}

int Manager::KillAll(bool complete) {
    return KillMatching(complete, [](const TweenCore&) { return true; });
}

int Manager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    return KillMatching(complete, [target](const TweenCore& t) { return t.target == target; });
}

bool Manager::IsTweening(const void* target) {
    if (!target) return false;
    State& s = GetState();
    for (const TweenList* list : {&s.active, &s.pending})
        for (const auto& core : *list)
            if (!Gone(core) && core->target == target) return true;
    return false;
}

int Manager::ActiveCount() {
    State& s = GetState();
    int count = 0;
    for (const TweenList* list : {&s.active, &s.pending})
        for (const auto& core : *list)
            if (!Gone(core)) ++count;
    return count;
}

void Manager::Clear() {
    State& s = GetState();
    TweenList active = std::move(s.active);
    TweenList pending = std::move(s.pending);
    s.active.clear();
    s.pending.clear();
    for (auto& core : active) core->Drop();
    for (auto& core : pending) core->Drop();
}

}  // namespace engine::tween
