// Start-up and the deal as the window shows them: tiles, turn panel, pictures and New game.
#include "FormFixture.h"
#include "UrlCatcher.h"

#include "game/Rules.h"

#include <QDesktopServices>
#include <QUrl>
#include <algorithm>

namespace {

// Drives the form through the shared fixture and checks what the player sees against the form's
// state and the picture lists. Each test calls show() first and then goes on by mouse clicks, by
// calling the form's handlers directly or by advancing the fixture's clock. Board tests compare
// tiles by their pixels: expectedTile draws the picture anew from ImageList1, so a tile that kept
// an old image fails even when the state is right.
class StartAndDealTest : public FormFixture {};

// The picture p on white, as a tile must show it.
QImage expectedTile(TForm1 &form, int picture)
{
    TBitmap bitmap;
    form.ImageList1->GetBitmap(picture, &bitmap);
    return bitmap.image();
}

TEST_F(StartAndDealTest, FormShowBuildsTheTilesAndTheTurnPanel)
{
    show();
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 4; ++column) {
            TImage *t = tile(row, column);
            EXPECT_EQ(t->Name(), QStringLiteral("k%1%2").arg(row).arg(column));
            EXPECT_EQ(t->BoundsRect(), QRect(160 * (column - 1), 160 * (row - 1), 160, 160));
            EXPECT_EQ(t->Parent(), form.get());
        }
    // The formula above worked by hand for one tile: row 3, column 4 gives left 160 * 3 = 480 and
    // top 160 * 2 = 320.
    EXPECT_EQ(tile(3, 4)->BoundsRect().topLeft(), QPoint(480, 320));
    EXPECT_EQ(form->FindComponent(QStringLiteral("k34")), tile(3, 4));

    // TurnIcons and TurnLabels count from 0, so 14 is the row of turn 15, while turnLabel() below
    // counts from 1. An error in the row spacing adds up to its largest here.
    EXPECT_EQ(form->TurnIcons[14]->BoundsRect(), QRect(10, 580, 40, 40));
    EXPECT_EQ(form->TurnIcons[14]->Parent(), form->GroupBox1);
    EXPECT_EQ(form->TurnLabels[14]->BoundsRect().topLeft(), QPoint(70, 585));
    EXPECT_EQ(form->TurnLabels[14]->Parent(), form->GroupBox1);
    const TFont turnFont = form->TurnLabels[0]->Font();
    EXPECT_EQ(turnFont.Name, QStringLiteral("Georgia"));
    EXPECT_EQ(turnFont.Height, 20);
    EXPECT_EQ(turnFont.Color, QColor(0x55, 0x55, 0xAA));

    // Only the running turn has a figure, 1050 being what a hit before the first tick earns; the
    // later turns stay blank.
    EXPECT_EQ(turnLabel(1), QStringLiteral("1050"));
    for (int turn = 2; turn <= game::kTurnsPerGame; ++turn)
        EXPECT_EQ(turnLabel(turn), QString()) << turn;
    EXPECT_EQ(form->lblOsszpont->Caption(), QStringLiteral("0"));
    EXPECT_EQ(form->State.TurnNo, 1);
    EXPECT_FALSE(form->lblYourScore->Visible());
    EXPECT_FALSE(form->Bevel2->Visible());

    // Each row's icon shows ball n, drawn once from the icon list.
    for (int i = 0; i < game::kTurnsPerGame; ++i) {
        TBitmap icon;
        form->ImageList2->GetBitmap(i, &icon);
        EXPECT_EQ(form->TurnIcons[size_t(i)]->Picture()->Bitmap()->image(), icon.image()) << i;
    }
    // Rows are created icon, label, icon, label ... after the sixteen tiles.
    const auto &components = form->Components();
    // The offsets +1 to +3 hold only because tile(4, 4) is in the list and the turn rows follow it
    // directly.
    const auto tilePosition = std::find(components.begin(), components.end(), tile(4, 4));
    EXPECT_EQ(*(tilePosition + 1), form->TurnIcons[0]);
    EXPECT_EQ(*(tilePosition + 2), form->TurnLabels[0]);
    EXPECT_EQ(*(tilePosition + 3), form->TurnIcons[1]);
}

TEST_F(StartAndDealTest, EveryDealShowsItsPicturesWithTheTwinTwiceAndNothingOfTheLastTurn)
{
    show();
    for (int deal = 0; deal < 40; ++deal) {
        SCOPED_TRACE(deal);
        // ASSERT rather than EXPECT: the first wrong tile ends the test instead of repeating the
        // failure over forty deals.
        for (int row = 1; row <= 4; ++row)
            for (int column = 1; column <= 4; ++column)
                ASSERT_EQ(tileImage(row, column), expectedTile(*form, form->State.cell(row, column)));
        int twinCopies = 0;
        QImage twin;
        for (int row = 1; row <= 4; ++row)
            for (int column = 1; column <= 4; ++column)
                if (form->State.cell(row, column) == form->State.TwinKind) {
                    // The first copy found becomes the reference and the next is compared with it,
                    // so the check does not lean on expectedTile.
                    if (twinCopies++ == 0) {
                        twin = tileImage(row, column);
                    } else {
                        EXPECT_EQ(tileImage(row, column), twin);
                    }
                }
        EXPECT_EQ(twinCopies, 2);
        form->NewTurn();
        // Starting again on the last turn keeps the loop from calling NewTurn past the end of a
        // game, and brings deals made by New game into the check.
        if (form->State.TurnNo == game::kTurnsPerGame)
            form->btnNewGameClick(form->btnNewGame);
    }
}

TEST_F(StartAndDealTest, TheSameSeedDealsTheSameFirstBoardAndAnotherSeedAnother)
{
    show();
    // Taken by value, because createForm puts another form in place of the one that dealt this
    // board.
    const auto first = form->State.Board;
    createForm(12345);
    show();
    EXPECT_EQ(form->State.Board, first);
    createForm(999);
    show();
    EXPECT_NE(form->State.Board, first);
}

TEST_F(StartAndDealTest, NewGameInTheMiddleOfAGameStartsAgainWithoutResettingTheClock)
{
    show();
    clickTwin();
    clickTwin();
    ASSERT_EQ(form->State.TurnNo, 3);
    // Without points on the display, the "0" expected after New game would prove nothing.
    ASSERT_NE(form->lblOsszpont->Caption(), QStringLiteral("0"));
    // The interval is 700, so 300 gone leaves the 400 expected below; a restarted timer would
    // report 700.
    clock.advance(300);
    QTest::mouseClick(form->btnNewGame->widget(), Qt::LeftButton);
    EXPECT_EQ(form->State.TurnNo, 1);
    EXPECT_EQ(form->lblOsszpont->Caption(), QStringLiteral("0"));
    EXPECT_EQ(turnLabel(1), QStringLiteral("1050"));
    EXPECT_EQ(turnLabel(2), QString());
    EXPECT_EQ(turnLabel(3), QString());
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->remainingTime(), 400); // the running clock kept its rhythm
}

TEST_F(StartAndDealTest, NewGameWhilePausedShowsTheBoardAndStartsTheClockAfresh)
{
    show();
    clock.advance(300);
    // This click pauses the game; the two assertions after it make sure that tiles and clock
    // really stopped, or the test would only repeat the one above.
    form->Button1Click(form->Button1);
    ASSERT_FALSE(tile(1, 1)->Visible());
    ASSERT_FALSE(form->Timer1->Enabled());
    form->btnNewGameClick(form->btnNewGame);
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 4; ++column)
            EXPECT_TRUE(tile(row, column)->Visible());
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->remainingTime(), 700); // a full interval
    EXPECT_TRUE(form->Button1->Enabled());
}

TEST_F(StartAndDealTest, NewGameWithTheNameEntryShowingDropsItAndKeepsTheTable)
{
    show();
    // Read before the first turn. The lambda's QFile closes on return, so the test holds no open
    // handle while the game is played.
    const QByteArray fileBefore = [this] {
        QFile file(scoreFile());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    for (int turn = 0; turn < game::kTurnsPerGame; ++turn)
        clickTwin();
    ASSERT_TRUE(form->eHisco->Visible());
    // A name is typed but not confirmed: New game must hide the entry, leave the text in its box
    // and write nothing.
    form->eHisco->setText(QStringLiteral("Ada"));
    form->btnNewGameClick(form->btnNewGame);
    for (TControl *control : std::initializer_list<TControl *>{form->lblHisco, form->eHisco, form->btnHisco,
                                                               form->lblYourScore, form->Bevel2})
        EXPECT_FALSE(control->Visible()) << control->Name().toStdString();
    EXPECT_EQ(form->eHisco->Text(), QStringLiteral("Ada"));
    QFile file(scoreFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), fileBefore);
    EXPECT_EQ(form->name1->Caption(), QStringLiteral("Mirelo"));
}

TEST_F(StartAndDealTest, TheLinkOpensTheWebAddressAndExitClosesTheWindow)
{
    show();
    UrlCatcher catcher;
    // Both schemes are caught, since the configured address may use either; the catcher's slot
    // "open" then receives the address instead of a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    // BoundsRect counts from the label's parent, so the offset moves the centre to where clickAt
    // expects it.
    const QPoint linkCentre = form->Label2->BoundsRect().center() + QPoint(8, 648);
    clickAt(linkCentre);
    // Unset before the assertions: a failing ASSERT leaves the function at once, and the handlers
    // would then point to a destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    // The address the build was configured with, and one with a host: an empty link fails here.
    const QUrl address(QStringLiteral(MIRELO_CONFIGURED_WEB_ADDRESS));
    ASSERT_TRUE(address.isValid() && !address.host().isEmpty()) << MIRELO_CONFIGURED_WEB_ADDRESS;
    EXPECT_EQ(catcher.opened, address);
    EXPECT_EQ(form->Label2->Caption(), address.toString()) << "the link shows the address it opens";
    EXPECT_TRUE(form->Timer1->Enabled()); // the game goes on

    QTest::mouseClick(form->Button2->widget(), Qt::LeftButton);
    EXPECT_FALSE(form->widget()->isVisible());
}

} // namespace
