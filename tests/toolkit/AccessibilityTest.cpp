// What assistive technologies see of painted controls: objects under their surface, not widgets.
#include "toolkit/FormDescription.h"

#include <QAccessible>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class AccessibilityTest : public ::testing::Test {
protected:
    AccessibilityTest()
    {
        form.setCaption(QStringLiteral("Puzzle"));
        form.setClientSize(300, 200);
        label = new TLabel(&form);
        label->setParent(&form);
        label->setCaption(QStringLiteral("Hello"));
        counter = new TLabel(&form);
        counter->setParent(&form);
        counter->setBounds(0, 40, 0, 0);
        counter->setCaption(QStringLiteral("1050"));
        counter->setAccessibleName(QStringLiteral("Points"));
        auto *bevel = new TBevel(&form); // decoration: not shown to a screen reader
        bevel->setParent(&form);
        tile = new TImage(&form);
        tile->setParent(&form);
        tile->setBounds(100, 100, 50, 50);
        tile->setAccessibleRole(QAccessible::Button);
        tile->setAccessibleName(QStringLiteral("Ball 3"));
        tile->OnClick = [this](TObject *) { ++clicks; };
        button = new TButton(&form);
        button->setParent(&form);
        button->setCaption(QStringLiteral("Go"));
        button->setBounds(200, 10, 60, 30);
        form.Show();
        window = QAccessible::queryAccessibleInterface(form.widget());
    }
    QAccessibleInterface *childNamed(const QString &name) const
    {
        for (int i = 0; i < window->childCount(); ++i)
            if (window->child(i)->text(QAccessible::Name) == name)
                return window->child(i);
        return nullptr;
    }

    TForm form{nullptr};
    TLabel *label, *counter;
    TImage *tile;
    TButton *button;
    int clicks = 0;
    QAccessibleInterface *window = nullptr;
};

TEST_F(AccessibilityTest, TheWindowHoldsItsPaintedControlsBeforeItsWidgets)
{
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Puzzle"));
    ASSERT_EQ(window->childCount(), 4);
    const std::pair<QAccessible::Role, const char *> expected[] = {
        {QAccessible::StaticText, "Hello"}, {QAccessible::StaticText, "Points"},
        {QAccessible::Button, "Ball 3"}, {QAccessible::Button, "Go"}};
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface *child = window->child(i);
        EXPECT_EQ(child->role(), expected[i].first) << i;
        EXPECT_EQ(child->text(QAccessible::Name), QString::fromLatin1(expected[i].second)) << i;
        EXPECT_EQ(child->parent(), window);
        EXPECT_EQ(window->indexOfChild(child), i);
    }
    const QRect tileOnScreen(form.widget()->mapToGlobal(QPoint(100, 100)), QSize(50, 50));
    EXPECT_EQ(childNamed(QStringLiteral("Ball 3"))->rect(), tileOnScreen);
    EXPECT_EQ(window->childAt(tileOnScreen.center().x(), tileOnScreen.center().y()), childNamed(QStringLiteral("Ball 3")));
    // A widget over a painted control is what lies at the point.
    button->setBounds(100, 100, 50, 20);
    const QPoint onBoth = form.widget()->mapToGlobal(QPoint(110, 110));
    EXPECT_EQ(window->childAt(onBoth.x(), onBoth.y()), childNamed(QStringLiteral("Go")));
}

TEST_F(AccessibilityTest, ANamedTextHasItsNumberAsValueAndAClickableControlAPressAction)
{
    QAccessibleInterface *points = childNamed(QStringLiteral("Points"));
    ASSERT_NE(points->valueInterface(), nullptr);
    EXPECT_EQ(points->valueInterface()->currentValue().toInt(), 1050);
    EXPECT_EQ(childNamed(QStringLiteral("Hello"))->valueInterface(), nullptr) << "a text that names itself";
    EXPECT_EQ(childNamed(QStringLiteral("Hello"))->actionInterface(), nullptr);

    QAccessibleInterface *ball = childNamed(QStringLiteral("Ball 3"));
    ASSERT_NE(ball->actionInterface(), nullptr);
    ball->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    tile->setVisible(false);
    EXPECT_TRUE(ball->state().invisible);
    ball->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1) << "a hidden control is not pressed";
}

TEST_F(AccessibilityTest, ADeletedControlLeavesTheTree)
{
    QAccessibleInterface *ball = childNamed(QStringLiteral("Ball 3"));
    const QAccessible::Id id = QAccessible::uniqueId(ball);
    delete tile;
    EXPECT_EQ(window->childCount(), 3);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

} // namespace
