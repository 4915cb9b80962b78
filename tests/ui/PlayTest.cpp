// Playing: clicks and their scoring, the turn clock and Pause, and the end of a game.
#include "FormFixture.h"

#include "hiscore/HiscoreFile.h"
#include "hiscore/THiscore.h"
#include "support/TestFiles.h"

#include <QLineEdit>

namespace {

// Plays the window as a player would, with mouse clicks, key presses and clock ticks, and compares
// the game state, the labels and the names of the sounds played. Some tests write Points or the
// table directly to reach a situation without playing up to it. Where one test runs several cases
// on the same form, each case starts with New game, and what the cases share, such as the recorded
// sounds or the sound box, is set again before it is checked.
class PlayTest : public FormFixture {
protected:
    // Every test starts on turn 1 of a shown, active window, with 1050 points on the turn's label.
    void SetUp() override
    {
        FormFixture::SetUp();
        show();
        activate();
    }
    // Calls the timer's handler directly: the test clock does not move, and the tick comes even if
    // the timer is stopped.
    void tick() { form->Timer1Timer(form->Timer1); }
    void pause() { QTest::mouseClick(form->Button1->widget(), Qt::LeftButton); }
    // One tile answers for the whole board, which is shown and hidden together.
    bool boardVisible() const { return tile(1, 1)->Visible(); }
    // The copy of the twin that the fifteen placements put down (not the one on the empty cell).
    std::pair<int, int> firstTwinCopy() const
    {
        // Cells count from 1, so the {0, 0} returned when no copy is found is no cell of the
        // board.
        for (int row = 1; row <= game::kBoardSize; ++row)
            for (int column = 1; column <= game::kBoardSize; ++column)
                if (form->State.cell(row, column) == form->State.TwinKind &&
                    (row != form->State.TwinRow || column != form->State.TwinCol))
                    return {row, column};
        return {0, 0};
    }
    // The end of a game reads the file again, so the table goes to the file as well.
    void setTableScores(std::array<quint16, 5> scores)
    {
        for (size_t i = 0; i < 5; ++i)
            hiscore::setScore(form->Hiscores[i], scores[i]);
        testsupport::writeFile(scoreFile(), hiscore::tableBytes(form->Hiscores));
    }
};

TEST_F(PlayTest, AHitAddsThePointsLeftAndDealsTheNextTurn)
{
    struct Case {
        const char *name;
        std::int32_t pointsLeft;
        bool firstCopy;
    };
    // Both tiles of the pair must count as a hit: the middle case clicks the other copy, the outer
    // two the twin's own cell.
    const Case cases[] = {{"full points", 1050, false}, {"fifty left", 50, true}, {"nothing left", 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The deal has to come before Points is written, because it sets the points back to 1050.
        // It also clears the total, so the total after the hit is this turn's points alone.
        form->btnNewGameClick(form->btnNewGame);
        form->State.Points = c.pointsLeft;
        sounds.clear();
        // Looked up after the deal, which lays the tiles out anew.
        const auto [row, column] = c.firstCopy ? firstTwinCopy() : std::pair<int, int>(form->State.TwinRow, form->State.TwinCol);
        clickTile(row, column);
        EXPECT_EQ(form->State.Total, c.pointsLeft);
        EXPECT_EQ(form->lblOsszpont->Caption(), QString::number(c.pointsLeft));
        EXPECT_EQ(sounds, std::vector<QString>{QStringLiteral("kocc")});
        EXPECT_EQ(form->State.TurnNo, 2);
        EXPECT_EQ(turnLabel(2), QStringLiteral("1050"));
        // Points was written without a tick, so the label still reads 1050 even where the hit
        // scored 50 or 0.
        EXPECT_EQ(turnLabel(1), QStringLiteral("1050")); // the finished turn keeps what it showed
    }
}

TEST_F(PlayTest, MissesCostAHundredDownToZeroAndLeaveTheLabelToTheNextTick)
{
    struct Case {
        const char *name;
        std::int32_t before;
        int misses;
        std::int32_t after;
    };
    // Three misses take 1050 to 750, and repeating the same tile costs the full hundred each time.
    // At 50 a miss stops at 0 rather than going to -50.
    const Case cases[] = {{"one miss", 1050, 1, 950}, {"three on the same tile", 1050, 3, 750},
                          {"at fifty", 50, 1, 0}, {"at zero", 0, 2, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->btnNewGameClick(form->btnNewGame);
        form->State.Points = c.before;
        sounds.clear();
        const auto [row, column] = missCell();
        for (int i = 0; i < c.misses; ++i)
            clickTile(row, column);
        EXPECT_EQ(form->State.Points, c.after);
        EXPECT_EQ(sounds, std::vector<QString>(size_t(c.misses), QStringLiteral("melle")));
        // A miss lowers Points but does not write the label; the tick does that.
        EXPECT_EQ(turnLabel(1), QStringLiteral("1050"));
        EXPECT_EQ(form->State.TurnNo, 1);
        EXPECT_TRUE(boardVisible());
    }
}

TEST_F(PlayTest, AMissThenAHitBeforeTheNextTickAddsTheReducedPoints)
{
    const auto [row, column] = missCell();
    clickTile(row, column);
    clickTwin();
    // The hit scores from Points, 1050 - 100 = 950, not from the 1050 the label still shows.
    EXPECT_EQ(form->State.Total, 950);
    EXPECT_EQ(turnLabel(1), QStringLiteral("1050"));
    EXPECT_EQ(sounds, (std::vector<QString>{QStringLiteral("melle"), QStringLiteral("kocc")}));
}

TEST_F(PlayTest, ATurnLeftAloneRunsDownToZeroAndSoundsNoScoreOnce)
{
    EXPECT_EQ(turnLabel(1), QStringLiteral("1050"));
    // 21 ticks of 50 use up the 1050 points. The tick that arrives at 0 is still silent; the 22nd,
    // which finds nothing left, sounds, and later ones do not repeat it.
    for (int tickNo = 1; tickNo <= 21; ++tickNo) {
        tick();
        ASSERT_EQ(turnLabel(1), QString::number(1050 - 50 * tickNo)) << tickNo;
    }
    EXPECT_TRUE(sounds.empty());
    tick(); // 22
    EXPECT_EQ(sounds, std::vector<QString>{QStringLiteral("noscore")});
    tick();
    tick();
    EXPECT_EQ(turnLabel(1), QStringLiteral("0"));
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(PlayTest, AnUntickedSoundBoxAtTheNoScoreTickSilencesTheWholeTurn)
{
    // With no points left, the very next tick is the one that sounds.
    form->State.Points = 0;
    form->hang->setChecked(false);
    tick();
    // The silent tick has used up the turn's one chance, so ticking the box again brings no late
    // sound.
    form->hang->setChecked(true);
    tick();
    tick();
    EXPECT_TRUE(sounds.empty());
    clickTwin(); // the next deal makes the sound possible again
    // Drops the sound of the hit itself, leaving only what the coming tick plays.
    sounds.clear();
    form->State.Points = 0;
    tick();
    EXPECT_EQ(sounds, std::vector<QString>{QStringLiteral("noscore")});
}

TEST_F(PlayTest, EachPressOfPauseCostsATickAndTheResumedClockWaitsAFullInterval)
{
    clock.advance(300); // into the interval, so that a clock that kept its rhythm would show
    pause();
    EXPECT_FALSE(boardVisible());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(turnLabel(1), QStringLiteral("1000"));
    pause();
    EXPECT_TRUE(boardVisible());
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(turnLabel(1), QStringLiteral("950"));
    // A clock that kept its rhythm would have 400 left here, 700 less the 300 already gone. The
    // two presses took 1050 to 1000 and then 950.
    EXPECT_EQ(form->Timer1->remainingTime(), 700);
    clock.advance(699);
    EXPECT_EQ(turnLabel(1), QStringLiteral("950"));
    clock.advance(1);
    EXPECT_EQ(turnLabel(1), QStringLiteral("900"));
}

TEST_F(PlayTest, PauseWithNoPointsLeftSoundsNoScoreAtThePress)
{
    form->State.Points = 0;
    pause();
    EXPECT_EQ(sounds, std::vector<QString>{QStringLiteral("noscore")});
    EXPECT_EQ(turnLabel(1), QStringLiteral("0"));
}

TEST_F(PlayTest, WhilePausedNothingChangesAndTheHiddenBoardTakesNoClicks)
{
    pause();
    // Copied after the press, since the press itself costs a tick: the points to hold are 1000,
    // not 1050.
    const game::GameState before = form->State;
    sounds.clear();
    EXPECT_EQ(form->Timer1->remainingTime(), -1); // the stopped clock holds no tick
    clickTwin();       // where the twin was: a hidden tile gets nothing
    clickTile(missCell().first, missCell().second);
    EXPECT_EQ(form->State.Points, before.Points);
    EXPECT_EQ(form->State.TurnNo, before.TurnNo);
    EXPECT_EQ(form->State.Total, before.Total);
    EXPECT_EQ(turnLabel(1), QStringLiteral("1000"));
    EXPECT_TRUE(sounds.empty());

    form->btnNewGameClick(form->btnNewGame); // New game unpauses
    EXPECT_TRUE(boardVisible());
    EXPECT_TRUE(form->Timer1->Enabled());
}

TEST_F(PlayTest, ATickBeforeTheFirstDealTouchesNothing)
{
    // Replaces the form that SetUp has shown with one that is not shown, so no turn has been
    // dealt.
    createForm();
    ASSERT_EQ(form->State.TurnNo, 0);
    tick(); // no turn panel yet, no turn to count down
    EXPECT_EQ(form->State.Points, 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(PlayTest, TheFifteenthHitEndsTheGameAndFindsThePlace)
{
    struct Case {
        const char *name;
        std::array<quint16, 5> table;
        quint16 total;
        quint8 place; // 0: none
        bool sound;
    };
    // A tie ranks below the score already there: 3000 goes under the third place to the fourth,
    // and 1000 against a last place of 1000 gets none.
    const Case cases[] = {
        {"into place 4", {5000, 4000, 3000, 2000, 1000}, 3000, 4, true},
        {"equal to the last", {5000, 4000, 3000, 2000, 1000}, 1000, 0, true},
        {"zero never enters", {1000, 1000, 1000, 1000, 1000}, 0, 0, true},
        {"above a fresh table", {1000, 1000, 1000, 1000, 1000}, 1001, 1, true},
        {"sound box unticked", {5000, 4000, 3000, 2000, 1000}, 4500, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->btnNewGameClick(form->btnNewGame);
        form->hang->setChecked(true);
        setTableScores(c.table);
        // Without this, the 4 left by the first case could pass for a result of the second, which
        // expects 0.
        form->State.HiscorePlace = 0;
        reachLastTurnWithTotal(c.total);
        // Set only now, so that the unticked case is about the sounds of the last hit.
        form->hang->setChecked(c.sound);
        clickTwin();

        EXPECT_FALSE(form->Timer1->Enabled());
        EXPECT_FALSE(form->Button1->Enabled());
        EXPECT_FALSE(boardVisible());
        EXPECT_TRUE(form->lblYourScore->Visible());
        EXPECT_TRUE(form->Bevel2->Visible());
        EXPECT_EQ(form->lblYourScore->Caption(), QStringLiteral("Your score: %1").arg(c.total));
        EXPECT_EQ(form->State.HiscorePlace, c.place);
        const bool entry = c.place != 0;
        EXPECT_EQ(form->lblHisco->Visible(), entry);
        EXPECT_EQ(form->eHisco->Visible(), entry);
        EXPECT_EQ(form->btnHisco->Visible(), entry);
        if (entry) {
            EXPECT_TRUE(form->eHisco->Focused());
        }
        std::vector<QString> expected;
        // The last hit sounds first, then one sound for the outcome: a place in the table or a
        // plain ending.
        if (c.sound)
            expected = {QStringLiteral("kocc"), entry ? QStringLiteral("hiscore") : QStringLiteral("ending")};
        EXPECT_EQ(sounds, expected);
        EXPECT_EQ(turnLabel(game::kTurnsPerGame), QStringLiteral("1050"));
    }
}

TEST_F(PlayTest, TheNameBoxKeepsWhatWasTypedLastAndOffersItSelected)
{
    // An empty table gives both 500 and 600 a place, so the name box opens twice.
    setTableScores({0, 0, 0, 0, 0});
    reachLastTurnWithTotal(500);
    clickTwin();
    ASSERT_TRUE(form->eHisco->Focused());
    QTest::keyClicks(form->eHisco->widget(), QStringLiteral("Ada"));
    form->btnNewGameClick(form->btnNewGame); // the entry is dropped
    reachLastTurnWithTotal(600);
    clickTwin();
    EXPECT_EQ(form->eHisco->Text(), QStringLiteral("Ada"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(form->eHisco->widget())->selectedText(), QStringLiteral("Ada"));
    QTest::keyClick(form->eHisco->widget(), Qt::Key_Return); // Enter confirms nothing
    EXPECT_TRUE(form->btnHisco->Visible());
}

// Counts the readyings that the window asks for, and plays nothing.
class ReadyingCounter : public assets::SoundPlayer {
public:
    // The window owns the player, so the count lives with the test, which can still read it. The
    // pointer is not owned and must be valid whenever prepare may run.
    explicit ReadyingCounter(int *count) : m_count(count) {}
    void play(const QString &) override {}
    void prepare() override { ++*m_count; }

private:
    int *m_count;
};

TEST_F(PlayTest, APressReadiesTheSoundWhileTheSoundBoxIsTickedAndOnlyThen)
{
    int readyings = 0;
    form->setSoundPlayer(std::make_unique<ReadyingCounter>(&readyings));
    form->hang->setChecked(false);
    const auto [row, column] = missCell();
    clickTile(row, column);
    QTest::keyClick(form->widget(), Qt::Key_Right);
    EXPECT_EQ(readyings, 0) << "readied with the sounds switched off";
    form->hang->setChecked(true);
    // Pressed and released separately, to show that the readying comes with the press and does not
    // wait for the click to finish.
    QTest::mousePress(form->widget(), Qt::LeftButton, {}, tileCentre(row, column));
    EXPECT_GE(readyings, 1) << "the press did not ready the sound";
    QTest::mouseRelease(form->widget(), Qt::LeftButton, {}, tileCentre(row, column));
    // Taken after the release, so that nothing the mouse asked for is credited to the key.
    const int afterMouse = readyings;
    QTest::keyClick(form->widget(), Qt::Key_Right);
    EXPECT_GT(readyings, afterMouse) << "the key did not ready the sound";
}

} // namespace
