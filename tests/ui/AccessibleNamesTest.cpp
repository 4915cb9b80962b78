// What a screen reader is told of the window: the balls on the tiles and the numbers with their names.
#include "FormFixture.h"

#include <QAccessible>

namespace {

class AccessibleNamesTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        show();
    }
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
    static double value(TGraphicControl *control)
    {
        QAccessibleInterface *iface = of(control);
        return iface && iface->valueInterface() ? iface->valueInterface()->currentValue().toDouble() : -1;
    }
};

TEST_F(AccessibleNamesTest, EachTileIsAButtonNamedAfterTheBallItShows)
{
    for (int deal = 0; deal < 3; ++deal) {
        SCOPED_TRACE(deal);
        for (int row = 1; row <= game::kBoardSize; ++row)
            for (int column = 1; column <= game::kBoardSize; ++column) {
                QAccessibleInterface *iface = of(tile(row, column));
                ASSERT_NE(iface, nullptr);
                EXPECT_EQ(iface->role(), QAccessible::Button);
                EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Ball %1").arg(form->State.cell(row, column) + 1));
            }
        clickTwin();
    }
}

TEST_F(AccessibleNamesTest, TheNumbersAreValuesOfTheirNames)
{
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->widget())->text(QAccessible::Name), QStringLiteral("Mirelo"));
    EXPECT_EQ(value(form->TurnLabels[0]), 1050);
    while (form->Button1->Enabled())
        clickTwin();
    const double total = game::kTurnsPerGame * game::kTurnStartPoints;
    EXPECT_EQ(value(form->lblOsszpont), total);
    EXPECT_EQ(value(form->lblYourScore), total);
    EXPECT_EQ(of(form->lblYourScore)->text(QAccessible::Name), QStringLiteral("Your score"));
    EXPECT_EQ(value(form->score1), 1000);
    EXPECT_EQ(of(form->score5)->text(QAccessible::Name), QStringLiteral("Place 5"));
    EXPECT_EQ(form->eHisco->widget()->accessibleName(), form->lblHisco->Caption());
    EXPECT_EQ(form->hang->widget()->accessibleName(), QStringLiteral("Sound"));
}

} // namespace
