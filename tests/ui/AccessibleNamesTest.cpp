// What a screen reader is told of the window: the balls on the tiles and the numbers with their names.
#include "FormFixture.h"

#include <QAccessible>

namespace {

class AccessibleNamesTest : public FormFixture {
protected:
    // The window must be up before any lookup, since controls are matched by their position on the
    // screen.
    void SetUp() override
    {
        FormFixture::SetUp();
        show();
    }
    // Finds a control's accessible child by its top-left corner in global coordinates and by its
    // name together. The result is null when no child has both, so a wrong name shows up as a
    // missing child.
    static QAccessibleInterface *of(TGraphicControl *control)
    {
        QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(control->Parent()->clientWidget());
        for (int i = 0; i < surface->childCount(); ++i)
            if (surface->child(i)->rect().topLeft() ==
                control->Parent()->clientWidget()->mapToGlobal(control->BoundsRect().topLeft()) &&
                surface->child(i)->text(QAccessible::Name) == control->AccessibleName())
                return surface->child(i);
        return nullptr;
    }
    // What a screen reader reads of a label: its text, under the name that says what it counts.
    static QString text(TGraphicControl *control)
    {
        // A missing child or text interface gives "(no text)", so the comparison fails with a
        // readable value instead of a null dereference.
        QAccessibleTextInterface *text = of(control) ? of(control)->textInterface() : nullptr;
        return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)");
    }
};

TEST_F(AccessibleNamesTest, EachTileIsAButtonNamedAfterTheBallItShows)
{
    // Hitting the twin brings the next deal, so later rounds check that the names follow the new
    // pictures.
    for (int deal = 0; deal < 3; ++deal) {
        SCOPED_TRACE(deal);
        for (int row = 1; row <= game::kBoardSize; ++row)
            for (int column = 1; column <= game::kBoardSize; ++column) {
                QAccessibleInterface *iface = of(tile(row, column));
                ASSERT_NE(iface, nullptr);
                EXPECT_EQ(iface->role(), QAccessible::Button);
                // Cells count pictures from 0 and the names from 1: a cell of 0 is "Ball 1".
                EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Ball %1").arg(form->State.cell(row, column) + 1));
            }
        clickTwin();
    }
}

TEST_F(AccessibleNamesTest, TheNumbersAreReadOnlyTextUnderNamesThatSayWhatTheyCount)
{
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->widget())->text(QAccessible::Name), QStringLiteral("Mirelo"));
    EXPECT_EQ(of(form->TurnLabels[0])->text(QAccessible::Name), QStringLiteral("Turn 1"));
    EXPECT_EQ(text(form->TurnLabels[0]), QStringLiteral("1050"));
    // Plays until Button1 is disabled. The fixture's clock stands still meanwhile, so each hit is
    // expected to earn the full starting points.
    while (form->Button1->Enabled())
        clickTwin();
    const QString total = QString::number(game::kTurnsPerGame * game::kTurnStartPoints);
    EXPECT_EQ(text(form->lblOsszpont), total);
    EXPECT_EQ(text(form->lblYourScore), QStringLiteral("Your score: ") + total);
    EXPECT_EQ(of(form->lblYourScore)->text(QAccessible::Name), QStringLiteral("Your score"));
    EXPECT_EQ(text(form->score1), QStringLiteral("1000"));
    EXPECT_EQ(of(form->score5)->text(QAccessible::Name), QStringLiteral("Place 5"));
    for (TLabel *label : {form->TurnLabels[0], form->lblOsszpont, form->lblYourScore, form->score1})
        EXPECT_EQ(of(label)->valueInterface(), nullptr) << "nothing to increase or decrease";
    // These two have widgets of their own, so the name is read there and not through of().
    EXPECT_EQ(form->eHisco->widget()->accessibleName(), form->lblHisco->Caption());
    EXPECT_EQ(form->hang->widget()->accessibleName(), QStringLiteral("Sound"));
}

} // namespace
