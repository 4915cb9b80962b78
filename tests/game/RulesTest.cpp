// The rules without a window: the deal's draws, scoring arithmetic and the clock's tick.
#include "game/Rules.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace game {
namespace {

// Hands out a fixed list of draws, and fails the test if the rules ask for more or out of range.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> draws) : m_draws(std::move(draws)) {}
    int below(int bound) override
    {
        if (m_draws.empty()) {
            ADD_FAILURE() << "more draws asked for than scripted";
            return 0;
        }
        const int draw = m_draws.front();
        m_draws.pop_front();
        EXPECT_LT(draw, bound);
        bounds.push_back(bound);
        return draw;
    }
    size_t left() const { return m_draws.size(); }
    std::vector<int> bounds;

private:
    std::deque<int> m_draws;
};

TEST(DealTest, DrawsRowThenColumnRedrawsBothOnAFilledCellAndPutsTheTwinOnTheEmptyOne)
{
    // Fill the cells in reading order, skipping (2,3); after picture 0 a collision on (1,1)
    // makes both draws again.
    std::deque<int> draws;
    int picture = 0;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            if (row == 1 && column == 2)
                continue;
            draws.push_back(row);
            draws.push_back(column);
            if (picture++ == 0) {
                draws.push_back(0);
                draws.push_back(0);
            }
        }
    draws.push_back(0); // the twin: picture 0, the first one placed
    ScriptedRandom random(draws);

    GameState state;
    dealBoard(state, random);
    EXPECT_EQ(random.left(), 0u);
    EXPECT_EQ(random.bounds.back(), 15);
    EXPECT_EQ(std::count(random.bounds.begin(), random.bounds.end(), 4), 32);
    EXPECT_EQ(state.TwinKind, 0);
    EXPECT_EQ(state.TwinRow, 2);
    EXPECT_EQ(state.TwinCol, 3);
    EXPECT_EQ(state.cell(1, 1), 0);
    EXPECT_EQ(state.cell(1, 2), 1);
    EXPECT_EQ(state.cell(2, 3), 0);
    EXPECT_EQ(state.cell(4, 4), 14);
}

TEST(DealTest, EverySeededDealShowsFifteenPicturesAndTheTwinTwice)
{
    std::set<int> twins;
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        Random random(seed);
        GameState state;
        dealBoard(state, random);
        std::map<int, int> counts;
        for (int row = 1; row <= 4; ++row)
            for (int column = 1; column <= 4; ++column)
                ++counts[state.cell(row, column)];
        ASSERT_EQ(counts.size(), 15u) << seed;
        for (const auto &[picture, count] : counts) {
            ASSERT_GE(picture, 0) << seed;
            ASSERT_LE(picture, 14) << seed;
            ASSERT_EQ(count, picture == state.TwinKind ? 2 : 1) << seed;
        }
        ASSERT_EQ(state.cell(state.TwinRow, state.TwinCol), state.TwinKind) << seed;
        twins.insert(state.TwinKind);
    }
    EXPECT_EQ(twins.size(), 15u); // any picture can be the twin, picture 0 included
}

TEST(DealTest, TheSameSeedDealsTheSameBoard)
{
    Random first(42), second(42);
    GameState a, b;
    dealBoard(a, first);
    dealBoard(b, second);
    EXPECT_EQ(a.Board, b.Board);
    EXPECT_EQ(a.TwinKind, b.TwinKind);
}

// The generator and its bounded draw give the same numbers on every compiler, so a known seed
// deals one board everywhere; 12345 is the seed of the window tests.
TEST(DealTest, AKnownSeedDealsItsPinnedBoardAndTwin)
{
    const struct {
        std::uint32_t seed;
        decltype(GameState::Board) board;
        int twinKind, twinRow, twinColumn;
    } deals[] = {
        {0, {{{10, 8, 9, 14}, {12, 4, 2, 13}, {11, 3, 0, 1}, {5, 6, 10, 7}}}, 10, 1, 1},
        {12345, {{{2, 10, 6, 3}, {1, 13, 14, 11}, {8, 7, 4, 5}, {9, 6, 12, 0}}}, 6, 1, 3},
    };
    for (const auto &deal : deals) {
        SCOPED_TRACE(deal.seed);
        Random random(deal.seed);
        GameState state;
        dealBoard(state, random);
        EXPECT_EQ(state.Board, deal.board);
        EXPECT_EQ(state.TwinKind, deal.twinKind);
        EXPECT_EQ(state.TwinRow, deal.twinRow);
        EXPECT_EQ(state.TwinCol, deal.twinColumn);
    }
}

TEST(ScoringTest, MissesTakeAHundredButNeverGoBelowZero)
{
    struct Case {
        std::int32_t before, after;
    };
    for (const Case c : {Case{1050, 950}, Case{100, 0}, Case{50, 0}, Case{0, 0}}) {
        GameState state;
        state.Points = c.before;
        scoreMiss(state);
        EXPECT_EQ(state.Points, c.after) << c.before;
    }
}

TEST(ScoringTest, AHitAddsWhatIsLeftAndTheFifteenthTurnIsTheLast)
{
    GameState state;
    startGame(state);
    std::uint16_t expected = 0;
    for (int turn = 1; turn <= kTurnsPerGame; ++turn) {
        startTurn(state);
        EXPECT_EQ(state.TurnNo, turn);
        EXPECT_EQ(state.Points, 1050);
        scoreHit(state);
        expected += 1050;
        EXPECT_EQ(isLastTurn(state), turn == kTurnsPerGame);
    }
    EXPECT_EQ(state.Total, 15750); // the largest total fits its 16 bits
    EXPECT_EQ(state.Total, expected);
}

TEST(ClockTest, ATurnLeftAloneRunsDownThenSoundsNoScoreOnce)
{
    GameState state;
    startTurn(state);
    for (int tickNo = 1; tickNo <= 21; ++tickNo) {
        ASSERT_EQ(tick(state), TickOutcome::PointsTaken) << tickNo;
        ASSERT_EQ(state.Points, 1050 - 50 * tickNo);
    }
    EXPECT_EQ(tick(state), TickOutcome::NoScore); // tick 22
    EXPECT_EQ(tick(state), TickOutcome::Silent);
    EXPECT_EQ(state.Points, 0);
    startTurn(state);
    state.Points = 0;
    EXPECT_EQ(tick(state), TickOutcome::NoScore); // a new turn makes it possible again
}

TEST(HitTest, EitherCopyOfTheTwinHitsAndEveryOtherCellMisses)
{
    Random random(7);
    GameState state;
    dealBoard(state, random);
    int hits = 0;
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 4; ++column)
            hits += isHit(state, row, column);
    EXPECT_EQ(hits, 2);
    EXPECT_TRUE(isHit(state, state.TwinRow, state.TwinCol));
    EXPECT_FALSE(isHit(state, 0, 1));
    EXPECT_FALSE(isHit(state, 5, 5));
}

} // namespace
} // namespace game
