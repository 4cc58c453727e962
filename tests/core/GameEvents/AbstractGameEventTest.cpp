/*
 * Checks the order in which an event notifies its listeners, what happens when the list changes
 * during a raise, and how components pass a raise on to an event. CountingEvent counts calls of
 * its Reset hook as proof that a raise ran, and probes append their names to one vector so that
 * the order of calls can be compared. The later tests put a callback listener, a raising component
 * and a pause detector on such an event and read the counter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEvents/AppPauseDetector.h"
#include "core/GameEvents/EventRaise.h"
#include "core/GameEvents/GenericGameEventListener.h"
#include "platform/device/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

class CountingEvent : public AbstractGameEvent {
public:
    int resets = 0;

protected:
    // A raise reaches this hook even with no listener, so the counter rises by one per raise.
    void Reset() override { ++resets; }
};

class Probe : public IGameEventListener {
public:
    // heard is kept by reference and must outlive the probe. The name is recorded before the extra
    // action runs, so a probe that removes itself still shows up for that raise.
    Probe(std::string name, std::vector<std::string>& heard, std::function<void()> also = {})
        : name_(std::move(name)), heard_(heard), also_(std::move(also)) {}
    void OnEventRaised() override {
        heard_.push_back(name_);
        if (also_) also_();
    }

private:
    std::string name_;
    std::vector<std::string>& heard_;
    std::function<void()> also_;
};

TEST(AbstractGameEventTest, TheListenerRegisteredLastHearsFirstThenResetRuns) {
    CountingEvent event;
    std::vector<std::string> heard;
    Probe a("a", heard), b("b", heard), c("c", heard);
    event.AddListener(&a);
    event.AddListener(&b);
    event.AddListener(&c);
    // Adding a listener again neither doubles it nor moves it to the end: a is still heard once,
    // and last.
    event.AddListener(&a);  // already there
    event.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(event.resets, 1);
}

TEST(AbstractGameEventTest, AListenerMayRemoveItselfWhileNotified) {
    CountingEvent event;
    std::vector<std::string> heard;
    Probe a("a", heard), c("c", heard);
    // The lambda needs b's address before b is constructed, so it captures this pointer by
    // reference and the address is filled in before the raise.
    Probe* self = nullptr;
    Probe b("b", heard, [&] { event.RemoveListener(self); });
    self = &b;
    event.AddListener(&a);
    event.AddListener(&b);
    event.AddListener(&c);
    event.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "b", "a"}));
    heard.clear();
    event.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "a"}));
}

TEST(AbstractGameEventTest, AListenerRemovingOthersNeverReadsPastTheList) {
    CountingEvent event;
    std::vector<std::string> heard;
    Probe a("a", heard), b("b", heard);
    Probe c("c", heard, [&] {
        event.RemoveListener(&a);
        event.RemoveListener(&b);
    });
    event.AddListener(&a);
    event.AddListener(&b);
    event.AddListener(&c);
    // c is heard first and cuts the list from three entries to one in mid-raise. The raise must
    // cope with the shorter list and still reach Reset.
    event.Raise();
    EXPECT_EQ(heard.front(), "c");
    EXPECT_EQ(event.resets, 1);
}

TEST(AbstractGameEventTest, RaisingWithNoListenersOnlyResets) {
    CountingEvent event;
    event.Raise();
    EXPECT_EQ(event.resets, 1);
    Probe* none = nullptr;
    event.AddListener(none);
    EXPECT_TRUE(event.Listeners().empty());
}

TEST(GenericGameEventListenerTest, CallsItsHandlerWhileSubscribedAndLeavesWhenDestroyed) {
    auto event = std::make_shared<CountingEvent>();
    int calls = 0;
    {
        Share::GenericGameEventListener listener;
        listener.m_Event = event;
        listener.EventHandler = [&] { ++calls; };
        listener.Subscribe();
        event->Raise();
        listener.Unsubscribe();
        event->Raise();
        EXPECT_EQ(calls, 1);
        // Subscribed again so that the end of the scope destroys a live subscriber; the event must
        // then hold no pointer to it.
        listener.Subscribe();
    }
    EXPECT_TRUE(event->Listeners().empty());
    event->Raise();
    EXPECT_EQ(calls, 1);
}

TEST(EventComponentsTest, EventRaiseAndPauseDetector) {
    TestEngine engine;
    auto event = std::make_shared<CountingEvent>();
    auto* raiser = engine::GameObject::Create("Skip")->AddComponent<Share::EventRaise>();
    raiser->Raise();  // no event: nothing
    raiser->raiseEvent = event;
    raiser->Raise();
    EXPECT_EQ(event->resets, 1);

    auto* detector = engine::GameObject::Create("Pause")->AddComponent<AppPauseDetector>();
    detector->m_PauseEvent = event;
    detector->OnApplicationFocus(false);
    EXPECT_TRUE(detector->IsPaused);
    EXPECT_EQ(event->resets, 2);
    // Regaining focus clears the flag without raising, so the count goes from 2 to 3 only through
    // the pause that follows.
    detector->OnApplicationFocus(true);
    EXPECT_FALSE(detector->IsPaused);
    detector->OnApplicationPause(true);
    EXPECT_TRUE(detector->IsPaused);
    detector->OnApplicationPause(false);
    EXPECT_FALSE(detector->IsPaused);
    EXPECT_EQ(event->resets, 3);

    detector->m_PauseEvent = nullptr;
    engine::ScopedLogCapture capture;
    // Without an event the flag still changes, and the missing event is reported as one error.
    detector->OnApplicationFocus(false);
    EXPECT_TRUE(detector->IsPaused);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1u);
}

}  // namespace

namespace {

TEST(EventComponentsTest, TheApplicationsPauseReachesThePauseDetector) {
    TestEngine engine;
    auto event = std::make_shared<CountingEvent>();
    auto* detector = engine::GameObject::Create("Pause")->AddComponent<AppPauseDetector>();
    detector->m_PauseEvent = event;
    engine.RunFrames(1);
    engine::Application::SetPaused(true);
    EXPECT_TRUE(detector->IsPaused);
    EXPECT_EQ(event->resets, 1);
    engine::Application::SetPaused(false);
    EXPECT_FALSE(detector->IsPaused);
    EXPECT_EQ(event->resets, 1);
}

}  // namespace
