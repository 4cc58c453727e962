/*
 * Keeps the pieces of a matching game as a list of pictures, each with the ids of its pieces, and
 * holds no view objects. NextStep fills the list through Candidates and Place, TapPiece removes a
 * completed pair from it, and the counts and lookups are computed from it on each call.
 */
#include "minigames/matching/MatchingBoard.h"

#include <algorithm>
#include <cmath>

#include "core/RandomUtil.h"

namespace minigames {

int RandomPick(int count) {
    return RandomUtil::Range(0, count);
}

MatchingBoard::MatchingBoard(int pictureCount) : pictureCount_(pictureCount) {}

void MatchingBoard::Clear() {
    blocked_ = false;
    entries_.clear();
    matched_.clear();
}

MatchingBoard::Entry* MatchingBoard::Find(int value) {
    for (Entry& e : entries_)
        if (e.value == value) return &e;
    return nullptr;
}
const MatchingBoard::Entry* MatchingBoard::Find(int value) const {
    for (const Entry& e : entries_)
        if (e.value == value) return &e;
    return nullptr;
}

// Matches the exact number of pieces: 0 finds pictures free for a single, 1 finds singles awaiting
// a partner. A picture with two pieces fits neither, so dealing never adds a third.
std::vector<int> MatchingBoard::Candidates(int onField) const {
    std::vector<int> out;
    for (int v = 0; v < pictureCount_; ++v) {
        const Entry* e = Find(v);
        const int n = e ? static_cast<int>(e->pieces.size()) : 0;
        if (n == onField) out.push_back(v);
    }
    return out;
}

void MatchingBoard::Place(int value, int id) {
    if (Entry* e = Find(value))
        e->pieces.push_back(id);
    else
        entries_.push_back({value, {id}});
}

MatchingBoard::Tap MatchingBoard::TapPiece(int id) {
    if (blocked_) return Tap::Ignored;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (std::find(it->pieces.begin(), it->pieces.end(), id) == it->pieces.end()) continue;
        if (it->pieces.size() < 2) return Tap::Miss;
        // The ids are copied out before the entry is erased, since Matched has to outlive it.
        matched_ = it->pieces;
        entries_.erase(it);
        return Tap::Match;
    }
    return Tap::Ignored;
}

std::pair<int, int> MatchingBoard::DealAfterMatch(int step) const {
    // Without a pair on the board, step 19 gives {4, 2} and step 20 gives {2, 2}; with one left,
    // step 20 gives {2, 0}.
    return {step < kGrowingMatches ? 4 : 2, PairCount() == 0 ? 2 : 0};
}

int MatchingBoard::PieceCount() const {
    int n = 0;
    for (const Entry& e : entries_) n += static_cast<int>(e.pieces.size());
    return n;
}

int MatchingBoard::PairCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.pieces.size() >= 2; }));
}

bool MatchingBoard::Contains(int id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) {
        return std::find(e.pieces.begin(), e.pieces.end(), id) != e.pieces.end();
    });
}

std::optional<int> MatchingBoard::FirstPair() const {
    for (const Entry& e : entries_)
        if (e.pieces.size() >= 2) return e.value;
    return std::nullopt;
}

std::vector<int> MatchingBoard::PiecesOf(int value) const {
    const Entry* e = Find(value);
    return e ? e->pieces : std::vector<int>{};
}

std::optional<float> MatchingBoard::ZoomFor(int pieces) {
    if (pieces <= 10) return std::nullopt;
    // Integer division makes the scale fall in steps: 14 pieces give 1.8, 15 give 1.7, and 50 or
    // more reach 1.
    const float s = 1.8f - 0.1f * static_cast<float>((pieces - 10) / 5);
    return std::max(1.f, s);
}

}  // namespace minigames
