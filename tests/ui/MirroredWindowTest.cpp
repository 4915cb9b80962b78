// The window in a language written from the right: laid out from the right, pictures as they are,
// and the arrows moving the frame the way they point; in other languages every box where the
// description puts it.
#include "FormFixture.h"

#include <QAccessible>
#include <QGuiApplication>

namespace {

constexpr int kClientWidth = 803;

QRect mirrored(const QRect &box, int parentWidth = kClientWidth)
{
    return {parentWidth - box.x() - box.width(), box.y(), box.width(), box.height()};
}

// The dark pixels' bounds within a box of the shot.
QRect inkIn(const QImage &shot, const QRect &box)
{
    QRect ink;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 200)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Where a control shows in the window's client area: its parents' shown boxes added up.
QRect inWindow(const TControl *control)
{
    QRect box = control->ShownRect();
    for (const TControl *parent = control->Parent(); parent && parent->Parent(); parent = parent->Parent())
        box.translate(parent->ShownRect().topLeft());
    return box;
}

class MirroredWindowTest : public FormFixture {
protected:
    void SetUp() override
    {
        // As an Arabic, Hebrew or Persian catalogue sets it.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        FormFixture::SetUp();
    }
    void TearDown() override
    {
        FormFixture::TearDown();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    void press(Qt::Key key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form->widget();
        QTest::keyClick(target, key);
        QApplication::processEvents();
    }
    // The tile under the frame, by where the frame shows.
    std::pair<int, int> frameCellOnScreen() const
    {
        const QRect box = form->FocusFrame->ShownRect();
        return {box.top() / TForm1::kTileSize + 1, (kClientWidth - box.right() - 1) / TForm1::kTileSize + 1};
    }
};

TEST_F(MirroredWindowTest, TheBoardLiesRightThePanelAndTotalLeftAndTheFooterRunsReversed)
{
    show();
    ASSERT_EQ(form->BiDiMode(), bdRightToLeft);
    // Column 1 at the right edge, the board's left edge 163 from the window's.
    EXPECT_EQ(tile(1, 1)->ShownRect(), QRect(643, 0, 160, 160));
    EXPECT_EQ(tile(4, 4)->ShownRect(), QRect(163, 480, 160, 160));
    EXPECT_EQ(tile(2, 3)->BoundsRect(), QRect(320, 160, 160, 160)) << "the description keeps its numbers";
    EXPECT_EQ(form->GroupBox1->widget()->geometry(), QRect(10, 8, 145, 633));
    EXPECT_EQ(form->GroupBox2->widget()->geometry(), QRect(10, 648, 145, 57));
    EXPECT_EQ(form->GroupBox3->widget()->geometry(), QRect(162, 648, 633, 57));
    // Each turn's icon at the column's right, its points left of it.
    EXPECT_EQ(form->TurnIcons[0]->ShownRect(), QRect(95, 20, 40, 40));
    EXPECT_EQ(form->TurnLabels[0]->ShownRect().right() + 1, 145 - 70);
    // The footer from the left: Exit, New game, Pause, the picture with the sound box, the notice, the title.
    EXPECT_EQ(form->Button2->widget()->geometry(), QRect(9, 14, 75, 33));
    EXPECT_EQ(form->btnNewGame->widget()->geometry(), QRect(91, 14, 81, 33));
    EXPECT_EQ(form->Button1->widget()->geometry(), QRect(179, 14, 81, 33));
    EXPECT_EQ(form->Image1->ShownRect(), QRect(274, 6, 57, 41));
    EXPECT_EQ(form->hang->widget()->geometry(), QRect(298, 35, 17, 17));
    EXPECT_EQ(form->Label1->ShownRect().right() + 1, 633 - 120);
    EXPECT_EQ(form->Label3->ShownRect().right() + 1, 633 - 10);
    for (TWinControl *windowed : {static_cast<TWinControl *>(form.get()), static_cast<TWinControl *>(form->hang)})
        EXPECT_EQ(windowed->widget()->layoutDirection(), Qt::RightToLeft);
}

TEST_F(MirroredWindowTest, PicturesKeepTheirPixelsAndAClickOnTheTwinWhereItShowsHitsIt)
{
    show();
    QImage image = shot();
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(image.copy(tile(row, column)->ShownRect()), tileImage(row, column).convertToFormat(QImage::Format_RGB32))
                << row << ',' << column;
    const QRect icon = inWindow(form->TurnIcons[0]);
    EXPECT_EQ(image.copy(icon), form->TurnIcons[0]->Picture()->Bitmap()->image().convertToFormat(QImage::Format_RGB32));
    // The footer's picture cut as before: its left 57 columns, not its right ones.
    const QImage footer = form->Image1->Picture()->Bitmap()->image().convertToFormat(QImage::Format_RGB32);
    const QRect picture = inWindow(form->Image1);
    EXPECT_EQ(image.copy(picture.adjusted(0, 0, -20, -15)), footer.copy(0, 0, 37, 26));

    const int turn = form->State.TurnNo;
    clickAt(tile(form->State.TwinRow, form->State.TwinCol)->ShownRect().center());
    EXPECT_EQ(form->State.TurnNo, turn + 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MirroredWindowTest, TheHallOfFameRowsAreMirroredWithTheirTextAtTheReadingStart)
{
    show();
    form->Button1->Click(); // Pause: the hall of fame shows
    const QImage image = shot();
    const std::array names{form->name1, form->name2, form->name3, form->name4, form->name5};
    const std::array scores{form->score1, form->score2, form->score3, form->score4, form->score5};
    const std::array dates{form->date1, form->date2, form->date3, form->date4, form->date5};
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Names begin at the right, 24 from the edge; scores begin 336 from it.
        EXPECT_EQ(names[i]->ShownRect().right() + 1, kClientWidth - 24);
        EXPECT_EQ(scores[i]->ShownRect().right() + 1, kClientWidth - 336);
        EXPECT_EQ(dates[i]->ShownRect(), mirrored(dates[i]->BoundsRect()));
        // The dates, right-aligned left to right, all end at the reading end: the box's left.
        const QRect ink = inkIn(image, dates[i]->ShownRect());
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LE(ink.left() - dates[i]->ShownRect().left(), 2);
        const QRect nameInk = inkIn(image, names[i]->ShownRect());
        ASSERT_FALSE(nameInk.isEmpty());
        EXPECT_GE(nameInk.right(), names[i]->ShownRect().right() - 3);
    }
    for (TBevel *bevel : {form->Bevel1, form->Bevel3, form->Bevel4, form->Bevel5})
        EXPECT_EQ(bevel->ShownRect(), mirrored(bevel->BoundsRect()));
    EXPECT_EQ(form->lblPause->ShownRect().right() + 1, kClientWidth - 64);

    // A screen reader finds each row where it shows.
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(form->widget());
    bool found = false;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(QAccessible::Name) == form->score1->AccessibleName()) {
            EXPECT_EQ(root->child(i)->rect(), QRect(form->widget()->mapToGlobal(form->score1->ShownRect().topLeft()),
                                                    form->score1->ShownRect().size()));
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(MirroredWindowTest, TheNameEntryIsMirroredAndItsBoxWritesFromTheRight)
{
    show();
    while (form->State.TurnNo < game::kTurnsPerGame)
        tile(form->State.TwinRow, form->State.TwinCol)->Click();
    form->State.Total = 0;
    form->State.Points = 9000;
    tile(form->State.TwinRow, form->State.TwinCol)->Click();
    ASSERT_TRUE(form->eHisco->Visible());
    EXPECT_EQ(form->eHisco->widget()->geometry(), QRect(346, 584, 345, 31));
    EXPECT_EQ(form->btnHisco->widget()->geometry(), QRect(265, 583, 75, 33));
    EXPECT_EQ(form->eHisco->widget()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(form->lblHisco->ShownRect().right() + 1, kClientWidth - 112);
    EXPECT_EQ(form->lblYourScore->ShownRect(), mirrored(form->lblYourScore->BoundsRect()));
}

TEST_F(MirroredWindowTest, TheArrowsMoveTheFrameTheWayTheyPointOnTheScreen)
{
    show();
    activate();
    struct Step {
        Qt::Key key;
        std::pair<int, int> cell; // row, and column counted from the screen's left
    };
    // The frame starts on the top tile at the right edge: column 4 from the left.
    const Step steps[] = {
        {Qt::Key_Right, {1, 4}}, // stops at the right edge
        {Qt::Key_Left, {1, 3}},  {Qt::Key_Left, {1, 2}}, {Qt::Key_Down, {2, 2}},
        {Qt::Key_Left, {2, 1}},  {Qt::Key_Left, {2, 1}}, // stops at the left edge
        {Qt::Key_Right, {2, 2}},
    };
    int previousLeft = form->FocusFrame->ShownRect().left();
    for (const Step &step : steps) {
        press(step.key);
        const std::pair<int, int> cell{step.cell.first, 5 - step.cell.second};
        EXPECT_EQ(frameCellOnScreen(), cell) << QTest::toString(step.key);
        const int left = form->FocusFrame->ShownRect().left();
        if (step.key == Qt::Key_Left) {
            EXPECT_LE(left, previousLeft);
        } else if (step.key == Qt::Key_Right) {
            EXPECT_GE(left, previousLeft);
        }
        previousLeft = left;
    }
    // The frame lies over the tile it shows, where that tile shows.
    const auto [row, column] = frameCellOnScreen();
    EXPECT_EQ(form->FocusFrame->ShownRect(), tile(row, column)->ShownRect());
}

// Left to right, as in every other language, each box shows where the description puts it, to the
// pixel, and a screen reader finds it there.
class UnmirroredWindowTest : public FormFixture {};

TEST_F(UnmirroredWindowTest, EveryBoxShowsWhereTheDescriptionPutsIt)
{
    show();
    ASSERT_EQ(form->BiDiMode(), bdLeftToRight);
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(form->widget());
    int painted = 0;
    for (TComponent *component : form->Components()) {
        auto *control = dynamic_cast<TControl *>(component);
        if (!control || control == form.get())
            continue;
        EXPECT_EQ(control->ShownRect(), control->BoundsRect()) << control->Name().toStdString();
        if (auto *windowed = dynamic_cast<TWinControl *>(control)) {
            EXPECT_EQ(windowed->widget()->geometry(), windowed->BoundsRect()) << control->Name().toStdString();
        }
        ++painted;
    }
    EXPECT_GT(painted, 60);
    // The total's box in its group box, which lies at 648, 648.
    QAccessibleInterface *total = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        for (int j = 0; j < root->child(i)->childCount(); ++j)
            if (root->child(i)->child(j)->text(QAccessible::Name) == form->lblOsszpont->AccessibleName())
                total = root->child(i)->child(j);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->rect(), QRect(form->widget()->mapToGlobal(QPoint(656, 654)), QSize(129, 43)));
    // The first tile's picture at the window's top left, and nothing moved by a pixel: the
    // column beside it is the second tile's first.
    const QImage image = shot();
    EXPECT_EQ(image.copy(0, 0, 160, 160), tileImage(1, 1).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(image.copy(160, 0, 160, 160), tileImage(1, 2).convertToFormat(QImage::Format_RGB32));
}

} // namespace
