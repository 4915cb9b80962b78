// Playing from the keyboard: the focus frame over the tiles, and the keys that press the buttons.
#include "FormFixture.h"

#include "hiscore/THiscore.h"
#include "toolkit/Accessibility.h"

#include <QRegularExpression>

namespace {

class KeyboardTest : public FormFixture {
protected:
    // The base SetUp makes the form, so it runs first. Showing and activating come next because
    // press() types at whatever has the focus, and the tests expect to begin with it on the board.
    void SetUp() override
    {
        FormFixture::SetUp();
        show();
        activate();
    }
    // A key as the player types it: to whatever has the focus, through the window's shortcuts.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // With no widget focused, the key goes to the window itself, so its shortcuts can still be
        // tried.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form->widget();
        QTest::keyClick(target, key, modifiers);
        // Posted events are delivered here, so that callers such as moveFrameTo() read the frame
        // and the focus after the key has taken effect.
        QApplication::processEvents();
    }
    // The frame's cell as a one-based row and column, worked out from its pixel position: a left
    // edge at 2 * kTileSize gives 2 + 1 = column 3. The division drops any part of a tile, so this
    // alone does not prove that the frame lies exactly on one.
    std::pair<int, int> frameCell() const
    {
        const QRect box = form->FocusFrame->BoundsRect();
        return {box.top() / TForm1::kTileSize + 1, box.left() / TForm1::kTileSize + 1};
    }
    // Arrows from the frame's cell to the given one.
    void moveFrameTo(int row, int column)
    {
        while (frameCell().first < row) press(Qt::Key_Down);
        while (frameCell().first > row) press(Qt::Key_Up);
        while (frameCell().second < column) press(Qt::Key_Right);
        while (frameCell().second > column) press(Qt::Key_Left);
    }
    // Reads the twin's cell afresh on each call, so a loop can play turn after turn with it. The
    // board must be in play: moveFrameTo() presses arrows until the frame arrives, and while the
    // game is paused arrows move nothing.
    void hitTwinByKeys()
    {
        moveFrameTo(form->State.TwinRow, form->State.TwinCol);
        press(Qt::Key_Space);
    }
};

TEST_F(KeyboardTest, ArrowsMoveTheFrameOverTheTilesAndStopAtTheBoardsEdges)
{
    EXPECT_TRUE(form->Focused());
    EXPECT_FALSE(form->FocusFrame->Visible()) << "a mouse player sees no frame";
    struct Case {
        const char *name;
        std::vector<Qt::Key> keys;
        std::pair<int, int> cell;
    };
    // The cases run in order on one form, each starting where the last one left the frame: (1,1),
    // then one down and two right to (2,3), five downs that stop at row 4, five rights that stop
    // at column 4, and back to (3,3).
    const Case cases[] = {
        {"starts top-left", {Qt::Key_Up, Qt::Key_Left}, {1, 1}},
        {"down and right", {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right}, {2, 3}},
        {"stops at the bottom right", std::vector<Qt::Key>(5, Qt::Key_Down), {4, 3}},
        {"stops at the right", std::vector<Qt::Key>(5, Qt::Key_Right), {4, 4}},
        {"back up", {Qt::Key_Up, Qt::Key_Left}, {3, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (Qt::Key key : c.keys)
            press(key);
        EXPECT_EQ(frameCell(), c.cell);
        // The whole rectangle is compared because frameCell() would also accept a frame lying a
        // few pixels off its tile.
        EXPECT_EQ(form->FocusFrame->BoundsRect(), tile(c.cell.first, c.cell.second)->BoundsRect());
        EXPECT_TRUE(form->FocusFrame->Visible());
    }
    EXPECT_EQ(form->State.TurnNo, 1) << "moving picks nothing";
}

TEST_F(KeyboardTest, SpaceOrReturnOnATileIsAClickOnIt)
{
    const auto [missRow, missColumn] = missCell();
    moveFrameTo(missRow, missColumn);
    press(Qt::Key_Return);
    // An untouched first turn is worth 1050, so the miss took 100. The turn goes on, and the hit
    // below adds the 950 that are left to a total of 0.
    EXPECT_EQ(form->State.Points, 950);
    EXPECT_EQ(sounds, std::vector<QString>{QStringLiteral("melle")});
    hitTwinByKeys();
    EXPECT_EQ(form->State.Total, 950);
    EXPECT_EQ(form->State.TurnNo, 2);
    EXPECT_EQ(sounds.back(), QStringLiteral("kocc"));
}

TEST_F(KeyboardTest, TheMouseReachesTheTileUnderTheFrame)
{
    moveFrameTo(form->State.TwinRow, form->State.TwinCol);
    ASSERT_TRUE(form->FocusFrame->Visible());
    // The frame is visible over this very tile. If it kept the click to itself, the total would
    // stay 0 instead of taking the turn's full 1050.
    clickTwin();
    EXPECT_EQ(form->State.Total, 1050);
}

// Tab from the board to the sound box and back, and through the name box once the game ends.
TEST_F(KeyboardTest, TabGoesBetweenTheBoardTheSoundBoxAndTheNameBoxWhenItShows)
{
    // Names the place that has the focus, so that a failed comparison reads as words. A widget
    // outside the three expected places is reported by its class name.
    const auto focused = [this] {
        const QWidget *widget = QApplication::focusWidget();
        if (widget == form->hang->widget())
            return QStringLiteral("sound box");
        if (widget == form->eHisco->widget())
            return QStringLiteral("name box");
        if (form->Focused())
            return QStringLiteral("board");
        return widget ? QStringLiteral("another widget: ") + widget->metaObject()->className() : QStringLiteral("none");
    };
    // Notes the focus after every Tab rather than just at the end, so the order of the stops is
    // checked as well as the way back to the first.
    const auto tabs = [&](int count) {
        std::vector<QString> seen;
        for (int i = 0; i < count; ++i) {
            press(Qt::Key_Tab);
            seen.push_back(focused());
        }
        return seen;
    };
    ASSERT_EQ(focused(), QStringLiteral("board"));
    EXPECT_EQ(tabs(2), (std::vector<QString>{QStringLiteral("sound box"), QStringLiteral("board")}));
    press(Qt::Key_Down);
    EXPECT_EQ(frameCell(), std::make_pair(2, 1)) << "the arrows move the frame again once Tab is back on the board";

    // Button1 is enabled for as long as the game runs, so its going disabled ends the loop. The
    // name box then has the focus without a Tab, and the round grows from two stops to three.
    while (form->Button1->Enabled())
        hitTwinByKeys();
    ASSERT_EQ(focused(), QStringLiteral("name box"));
    EXPECT_EQ(tabs(3), (std::vector<QString>{QStringLiteral("board"), QStringLiteral("sound box"), QStringLiteral("name box")}));
}

// The small box on the megaphone, as the player reaches it: clicked where it lies over the
// picture, or Space once Tab put the focus on it. Off, a miss is silent; on again, it sounds.
TEST_F(KeyboardTest, TheSoundBoxOnTheMegaphoneSwitchesTheSoundsWithAClickOrSpace)
{
    // Both rectangles are in the coordinates of GroupBox3, so they can be intersected directly.
    // The centre of the overlap is then mapped to the window for the click.
    const QRect overPicture = form->hang->BoundsRect() & form->Image1->BoundsRect();
    ASSERT_FALSE(overPicture.isEmpty());
    const QPoint onMegaphone = form->GroupBox3->widget()->mapTo(form->widget(), overPicture.center());
    struct Case {
        const char *name;
        std::function<void()> toggle;
    };
    // Each toggle is called twice per case and has to leave things ready for the second call. The
    // Space one therefore tabs back to the board, from which its first Tab reaches the sound box
    // again. A failed ASSERT inside it leaves the lambda only, not the test.
    const Case cases[] = {
        {"a click over the megaphone", [&] { clickAt(onMegaphone); }},
        {"Space on the sound box", [&] {
             press(Qt::Key_Tab);
             ASSERT_EQ(QApplication::focusWidget(), form->hang->widget());
             press(Qt::Key_Space);
             press(Qt::Key_Tab);
         }},
    };
    // One cell serves both cases, since a miss neither ends the turn nor moves the twin.
    const auto [missRow, missColumn] = missCell();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the switch, so that a click falling through to a tile would show as lost
        // points.
        const std::int32_t points = form->State.Points;
        c.toggle();
        EXPECT_FALSE(form->hang->Checked());
        EXPECT_EQ(form->State.Points, points) << "the switch picked a tile";
        // Drops what was heard before, so the silent miss must leave the list empty and the later
        // one must add exactly one sound.
        sounds.clear();
        clickTile(missRow, missColumn);
        EXPECT_EQ(sounds, std::vector<QString>{});
        c.toggle();
        EXPECT_TRUE(form->hang->Checked());
        clickTile(missRow, missColumn);
        EXPECT_EQ(sounds, std::vector<QString>{QStringLiteral("melle")});
    }
}

TEST_F(KeyboardTest, EachKeyDoesWhatItsButtonWouldDoAtThatMoment)
{
    enum Phase { Playing, Paused, Over };
    struct Case {
        const char *name;
        Phase phase;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The form is passed in because every case makes a new one.
        std::function<void(const TForm1 &)> expect;
    };
    // The paused turn stands at 1000, 50 below the 1050 of an untouched turn. A Space that picked
    // a wrong tile would take another 100, so an unchanged 1000 shows that nothing was picked.
    const Case cases[] = {
        {"P pauses", Playing, Qt::Key_P, Qt::NoModifier, [](const TForm1 &f) { EXPECT_FALSE(f.Tiles[0][0]->Visible()); }},
        {"Pause pauses", Playing, Qt::Key_Pause, Qt::NoModifier, [](const TForm1 &f) { EXPECT_FALSE(f.Tiles[0][0]->Visible()); }},
        {"P resumes", Paused, Qt::Key_P, Qt::NoModifier, [](const TForm1 &f) { EXPECT_TRUE(f.Tiles[0][0]->Visible()); }},
        {"P after the game does nothing", Over, Qt::Key_P, Qt::NoModifier,
         [](const TForm1 &f) { EXPECT_FALSE(f.Tiles[0][0]->Visible()); EXPECT_FALSE(f.Timer1->Enabled()); }},
        {"arrows while paused do nothing", Paused, Qt::Key_Down, Qt::NoModifier,
         [](const TForm1 &f) { EXPECT_FALSE(f.FocusFrame->Visible()); }},
        {"Space while paused picks nothing", Paused, Qt::Key_Space, Qt::NoModifier,
         [](const TForm1 &f) { EXPECT_EQ(f.State.Points, 1000); }},
        {"Ctrl+N starts over", Playing, Qt::Key_N, Qt::ControlModifier,
         [](const TForm1 &f) { EXPECT_EQ(f.State.TurnNo, 1); EXPECT_EQ(f.State.Total, 0); }},
        {"Ctrl+N after the game", Over, Qt::Key_N, Qt::ControlModifier,
         [](const TForm1 &f) { EXPECT_TRUE(f.Tiles[0][0]->Visible()); EXPECT_TRUE(f.Focused()); }},
        {"Ctrl+Return while playing stores nothing", Playing, Qt::Key_Return, Qt::ControlModifier,
         [](const TForm1 &f) { EXPECT_EQ(hiscore::nameText(f.Hiscores[0]), QStringLiteral("Mirelo")); EXPECT_TRUE(f.Tiles[0][0]->Visible()); }},
        {"Ctrl+Q closes the window", Playing, Qt::Key_Q, Qt::ControlModifier,
         [](const TForm1 &f) { EXPECT_FALSE(f.widget()->isVisible()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A case may leave the game paused, over or closed, so the next needs a fresh form. The
        // score file is shared by them all, and the default name expected in first place relies on
        // no case storing an entry.
        createForm();
        show();
        activate();
        // Pausing is done with P as well, so in the case where P resumes, the key under test is
        // the second press.
        if (c.phase == Paused)
            press(Qt::Key_P);
        if (c.phase == Over)
            while (form->Button1->Enabled())
                clickTwin();
        press(c.key, c.modifiers);
        c.expect(*form);
    }
}

TEST_F(KeyboardTest, AWholeGameByKeysStoresTheSameTableAsTheMouse)
{
    // The mouse's game, in a directory of its own.
    QTemporaryDir mouseDir;
    // Each game gets its own directory, so the second does not start from a table that already
    // holds the first one's entry. Both forms are made with the same 777.
    useDataDirectory(mouseDir.path());
    createForm(777);
    show();
    while (form->Button1->Enabled())
        clickTwin();
    form->eHisco->setText(QStringLiteral("Ida"));
    QTest::mouseClick(form->btnHisco->widget(), Qt::LeftButton);
    // A copy, because the form it comes from is replaced by the second createForm().
    const hiscore::HiscoreTable mouseTable = form->Hiscores;

    useDataDirectory(dir());
    createForm(777);
    show();
    activate();
    while (form->Button1->Enabled())
        hitTwinByKeys();
    ASSERT_TRUE(form->eHisco->Focused());
    QTest::keyClicks(form->eHisco->widget(), QStringLiteral("Ida"));
    press(Qt::Key_Return);
    EXPECT_TRUE(form->eHisco->Visible()) << "Enter alone confirms nothing";
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(form->eHisco->Visible());

    const hiscore::HiscoreTable &stored = form->Hiscores; // as read back from the file
    // Names and scores are compared place by place. Dates are left out, so the two games need not
    // have been stamped at the same moment.
    for (size_t place = 0; place < stored.size(); ++place) {
        SCOPED_TRACE(place + 1);
        EXPECT_EQ(hiscore::nameText(stored[place]), hiscore::nameText(mouseTable[place]));
        EXPECT_EQ(hiscore::score(stored[place]), hiscore::score(mouseTable[place]));
    }
    EXPECT_EQ(hiscore::nameText(stored[0]), QStringLiteral("Ida"));
    // Every turn was hit at the first pick with no points lost, so the total is the full starting
    // points times the number of turns.
    EXPECT_EQ(hiscore::score(stored[0]), game::kTurnsPerGame * game::kTurnStartPoints);
}

// What the window says to screen readers, heard in place of them.
class Announcements {
public:
    Announcements()
    {
        // The handler keeps a pointer to this object, so it must not outlive it: the destructor
        // puts an empty one in its place. Copying is ruled out because a destroyed copy would
        // silence the original.
        setAnnouncementHandler([this](TWinControl *, const QString &message) { m_heard.push_back(message); });
    }
    ~Announcements() { setAnnouncementHandler({}); }
    Announcements(const Announcements &) = delete;
    Announcements &operator=(const Announcements &) = delete;
    // What was said since the last look.
    std::vector<QString> take() { return std::exchange(m_heard, {}); }

private:
    // Messages in the order they were said. take() empties the list, so each check sees only what
    // came after the one before.
    std::vector<QString> m_heard;
};

// One message that matches pattern whole.
void expectSaidOnce(const std::vector<QString> &heard, const QString &pattern)
{
    // Stops before heard[0] is read from an empty list, but leaves only this helper: the calling
    // test goes on. The pattern is a regular expression, so callers escape their full stops.
    ASSERT_EQ(heard.size(), 1u) << pattern.toStdString();
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(heard[0]).hasMatch())
        << heard[0].toStdString() << " is not " << pattern.toStdString();
}

TEST_F(KeyboardTest, TheFocusFollowsTheFrameAndEachEventIsSaidOnceWithItsPoints)
{
    // Made after SetUp(), so whatever is said while the window opens is not counted.
    Announcements heard;
    press(Qt::Key_Down);
    EXPECT_EQ(form->AccessibleFocus(), tile(2, 1));
    // Asks through Qt's own accessibility interface as well, the way a screen reader would find
    // the focused tile.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form->widget())->focusChild()->state().focused);
    EXPECT_EQ(heard.take(), std::vector<QString>{}) << "a move is told by the focus alone";

    press(Qt::Key_T);
    expectSaidOnce(heard.take(), QStringLiteral("Turn 1: \\d+ points, total 0\\."));
    const auto [missRow, missColumn] = missCell();
    moveFrameTo(missRow, missColumn);
    press(Qt::Key_Space);
    expectSaidOnce(heard.take(), QStringLiteral("Miss: \\d+ points left\\."));
    press(Qt::Key_P);
    press(Qt::Key_P);
    EXPECT_EQ(heard.take(), (std::vector<QString>{QStringLiteral("Paused. The hall of fame shows."), QStringLiteral("Playing on.")}));

    // On the first hit the turn's points and the total are the same number, so one argument fills
    // both places marked %1. The tile's name is read after the hit, when it already describes the
    // new turn.
    hitTwinByKeys();
    // With the new ball under the frame.
    expectSaidOnce(heard.take(), QStringLiteral("Hit: %1 points, total %1\\. %2\\.")
                                     .arg(form->State.Total).arg(form->AccessibleFocus()->AccessibleName()));
    // Stops with the last turn still to play. The messages of the hits on the way are thrown away,
    // because the final hit is worded differently and must be heard alone.
    while (form->State.TurnNo < game::kTurnsPerGame)
        hitTwinByKeys();
    heard.take();
    hitTwinByKeys();
    expectSaidOnce(heard.take(), QStringLiteral("Hit: \\d+ points\\. Your score: %1\\.").arg(form->State.Total));
}

TEST_F(KeyboardTest, TheClockIsNeverSaid)
{
    Announcements heard;
    clock.advance(3 * 700);
    // Three steps of 700 ms take 50 points each, 1050 - 150 = 900. Without this check the silence
    // below could just mean that the clock never ran.
    ASSERT_EQ(turnLabel(1), QStringLiteral("900"));
    EXPECT_EQ(heard.take(), std::vector<QString>{});
}

TEST_F(KeyboardTest, TheButtonsTooltipsNameTheirKeys)
{
    EXPECT_EQ(form->Button1->Hint(), QStringLiteral("Pause (P)"));
    EXPECT_EQ(form->btnNewGame->Hint(), QStringLiteral("New game (Ctrl+N)"));
    EXPECT_EQ(form->Button2->Hint(), QStringLiteral("Exit (Ctrl+Q)"));
    EXPECT_EQ(form->btnHisco->Hint(), QStringLiteral("Store your name (Ctrl+Enter)"));
}

} // namespace
