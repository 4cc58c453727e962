#pragma once
#include <optional>
#include <utility>
#include <vector>

namespace minigames {

// The matching game's board: which pieces are on the field, by picture. A piece is known by its own
// id, not by its picture, so a piece still vanishing after its match is not mistaken for a new piece
// of the same picture dealt meanwhile.
class MatchingBoard {
public:
    static constexpr int kFirstDeal = 10;
    static constexpr int kFirstPairs = 2;
    static constexpr int kGrowingMatches = 20;  // matches before which each one adds four pieces

    enum class Tap { Ignored, Miss, Match };

    explicit MatchingBoard(int pictureCount);

    void Clear();
    // Deals count pieces: first count - pairCount singles of pictures not on the field, then the
    // partners of pairCount pictures that are there once. A place without a candidate adds nothing.
    // newPiece(value) returns the id of the piece placed for that picture.
    template <class NewPiece>
    void NextStep(int count, int pairCount, NewPiece&& newPiece);

    // What a tap on piece id means now. A match takes both pieces of its picture off the board. While
    // blocked (the game is over and its result is on its way) every tap is ignored.
    Tap TapPiece(int id);
    void SetBlocked(bool blocked) { blocked_ = blocked; }
    bool IsBlocked() const { return blocked_; }
    // The pieces of the last match (valid after TapPiece gave Match).
    const std::vector<int>& Matched() const { return matched_; }

    // What the next deal after match number step (counted from 1) is: four pieces while step is below
    // twenty, then two; two of them partners when no pair is left on the board.
    std::pair<int, int> DealAfterMatch(int step) const;

    int PieceCount() const;
    int PairCount() const;
    bool Contains(int id) const;
    // The first picture with two pieces on the board, in the order pictures were dealt.
    std::optional<int> FirstPair() const;
    std::vector<int> PiecesOf(int value) const;
    int PictureCount() const { return pictureCount_; }

    // The field's scale for n pieces: none up to ten pieces (unchanged), else 1.8 less 0.1 per five
    // pieces beyond ten, never below 1.
    static std::optional<float> ZoomFor(int pieces);

private:
    struct Entry {
        int value;
        std::vector<int> pieces;
    };
    std::vector<int> Candidates(int onField) const;
    Entry* Find(int value);
    const Entry* Find(int value) const;
    void Place(int value, int id);

    int pictureCount_;
    std::vector<Entry> entries_;  // in dealing order
    std::vector<int> matched_;
    bool blocked_ = false;
};

int RandomPick(int count);

template <class NewPiece>
void MatchingBoard::NextStep(int count, int pairCount, NewPiece&& newPiece) {
    for (int place = 0; place < count; ++place) {
        const std::vector<int> candidates = Candidates(place < count - pairCount ? 0 : 1);
        if (candidates.empty()) continue;
        const int value = candidates[static_cast<size_t>(RandomPick(static_cast<int>(candidates.size())))];
        Place(value, newPiece(value));
    }
}

}  // namespace minigames
