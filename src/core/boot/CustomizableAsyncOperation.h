/*
 * Joins a done test and a progress reading, both supplied by the caller, into one object that a
 * routine can wait on and other code can poll. The wait goes through KeepWaiting, which asks the
 * same test as IsDone.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/engine/Task.h"

// A boot step's progress handle. Both predicates are asked on every read; nothing is cached.
class CustomizableAsyncOperation : public engine::YieldInstruction {
public:
    static std::shared_ptr<CustomizableAsyncOperation> Create(std::function<bool()> donePredicate,
                                                              std::function<float()> progressPredicate) {
        auto op = std::make_shared<CustomizableAsyncOperation>();
        op->m_DonePredicate = std::move(donePredicate);
        op->m_ProgressPredicate = std::move(progressPredicate);
        return op;
    }
    // Done at once with progress 1.
    static std::shared_ptr<CustomizableAsyncOperation> Completed() {
        return Create([] { return true; }, [] { return 1.f; });
    }

    // Without a predicate this stays false, so a wait on such an operation goes on.
    bool IsDone() const { return m_DonePredicate && m_DonePredicate(); }
    // A missing predicate reads as 0, and readings outside the range are clamped: 1.2 gives 1 and
    // -0.5 gives 0.
    float Progress() const {
        float p = m_ProgressPredicate ? m_ProgressPredicate() : 0.f;
        return std::clamp(p, 0.f, 1.f);
    }
    bool KeepWaiting() const override { return !IsDone(); }

    std::function<bool()> m_DonePredicate;
    std::function<float()> m_ProgressPredicate;
};
