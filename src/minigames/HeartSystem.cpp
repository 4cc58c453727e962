/*
 * Counts the hearts left and greys the row from its end. After a loss currentHearts is also the
 * index of the heart to grey: with 5 hearts the first loss makes it 4 and greys _hearts[4].
 */
#include "minigames/HeartSystem.h"

#include <stdexcept>

#include "minigames/Heart.h"

void HeartSystem::SetHearts(std::vector<Heart*> hearts) {
    if (hearts.empty()) throw std::invalid_argument("A heart row needs at least one heart.");
    std::vector<engine::Ref<Heart>> row;
    for (Heart* heart : hearts) {
        if (!heart) throw std::invalid_argument("A heart row holds a missing heart.");
        row.emplace_back(heart);
    }
    // Stored only once each entry has passed, so a throw leaves the previous row and count as they
    // were.
    _hearts = std::move(row);
    currentHearts = static_cast<int>(_hearts.size());
}

void HeartSystem::InitHeart() {
    currentHearts = static_cast<int>(_hearts.size());
    for (auto& heart : _hearts)
        if (Heart* h = heart.Get()) h->SetFull(true);
}

bool HeartSystem::DecreaseHeart() {
    if (currentHearts <= 0) return false;
    --currentHearts;
    if (currentHearts < static_cast<int>(_hearts.size()))
        if (Heart* h = _hearts[static_cast<size_t>(currentHearts)].Get()) h->SetFull(false);
    if (currentHearts > 0) return true;
    if (onAllHeartsLost) {
        // A copy: the action may replace itself (a new game set up from the game over).
        auto action = onAllHeartsLost;
        action();
    }
    return false;
}
