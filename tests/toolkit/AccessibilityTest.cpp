// What assistive technologies see of painted controls: objects under their surface, not widgets.
#include "toolkit/FormDescription.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds one form with two labels, a bevel, an image and a push button, then checks the accessible
// objects Qt reports for it. The constructor fills the form, shows it and asks for the window's
// interface; the tests then find a child by its accessible name and compare its role, text, state
// or action with the control behind it. Several tests change a control and read the same interface
// again, so the answers must follow the control and not be a copy made when the form was shown.
// gtest builds the fixture anew for each test, so no change carries over.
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
        // Width and height of zero leave the size to the label, which fits itself to its caption.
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
        // Qt's accessibility cache owns this interface, so the fixture keeps a plain pointer and
        // does not delete it.
        window = QAccessible::queryAccessibleInterface(form.widget());
    }
    // Searches the window's direct children in order and returns the first whose name matches, or
    // null. The tests mostly use the result unchecked, so the name they pass must belong to a
    // child.
    QAccessibleInterface *childNamed(const QString &name) const
    {
        for (int i = 0; i < window->childCount(); ++i)
            if (window->child(i)->text(QAccessible::Name) == name)
                return window->child(i);
        return nullptr;
    }

    // The controls below name the form as their owner, so the fixture does not delete them; a test
    // may delete one earlier.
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
    // Five controls were put on the form; the bevel has no object, which leaves four.
    ASSERT_EQ(window->childCount(), 4);
    // Painted controls come in the order they were made, then the widget. "Points" is the
    // accessible name, which takes the place of the caption "1050".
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
    // An accessible rectangle is in screen coordinates, so the tile's corner in the form has to be
    // mapped first.
    const QRect tileOnScreen(form.widget()->mapToGlobal(QPoint(100, 100)), QSize(50, 50));
    EXPECT_EQ(childNamed(QStringLiteral("Ball 3"))->rect(), tileOnScreen);
    EXPECT_EQ(window->childAt(tileOnScreen.center().x(), tileOnScreen.center().y()), childNamed(QStringLiteral("Ball 3")));
    // A widget over a painted control is what lies at the point.
    button->setBounds(100, 100, 50, 20);
    // The button now covers y 100 to 119 and the tile y 100 to 149, so (110, 110) lies in both.
    // The tile's centre, used above, would miss the button.
    const QPoint onBoth = form.widget()->mapToGlobal(QPoint(110, 110));
    EXPECT_EQ(window->childAt(onBoth.x(), onBoth.y()), childNamed(QStringLiteral("Go")));
}

TEST_F(AccessibilityTest, ATextIsReadOnlyTextUnderItsNameAndAClickableControlHasAPressAction)
{
    for (const char *name : {"Points", "Hello"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface *text = childNamed(QString::fromLatin1(name));
        EXPECT_EQ(text->valueInterface(), nullptr) << "nothing to increase or decrease";
        EXPECT_EQ(text->actionInterface(), nullptr);
        ASSERT_NE(text->textInterface(), nullptr);
    }
    // Kept across the change of caption: the same object has to give the new text, with the new
    // character count.
    QAccessibleTextInterface *points = childNamed(QStringLiteral("Points"))->textInterface();
    EXPECT_EQ(points->text(0, points->characterCount()), QStringLiteral("1050"));
    counter->setCaption(QStringLiteral("950"));
    EXPECT_EQ(points->text(0, points->characterCount()), QStringLiteral("950"));
    EXPECT_EQ(childNamed(QStringLiteral("Points"))->textInterface(), points) << "the name stays";

    QAccessibleInterface *ball = childNamed(QStringLiteral("Ball 3"));
    ASSERT_NE(ball->actionInterface(), nullptr);
    // The press action has to end in the control's own OnClick, which counts it.
    ball->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    tile->setVisible(false);
    EXPECT_TRUE(ball->state().invisible);
    // Hiding the tile leaves its object and its action interface in place; the action itself has
    // to do nothing.
    ball->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1) << "a hidden control is not pressed";
}

TEST_F(AccessibilityTest, WhatOpaqueControlsAboveCoverIsNeitherVisibleNorShowing)
{
    // Made after the labels and the tile, so it is painted above them.
    auto *cover = new TImage(&form);
    cover->setParent(&form);
    cover->setBounds(0, 0, 150, 150);
    // RGB32 has no alpha channel, so the picture is opaque over the whole of the cover's box.
    QImage picture(150, 150, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    cover->Picture()->setImage(picture);
    tile->setBounds(100, 100, 100, 100); // the cover hides a quarter of it
    EXPECT_TRUE(childNamed(QStringLiteral("Hello"))->state().invisible);
    EXPECT_TRUE(childNamed(QStringLiteral("Points"))->state().invisible);
    EXPECT_FALSE(childNamed(QStringLiteral("Ball 3"))->state().invisible) << "partly covered, partly seen";
    cover->setVisible(false);
    EXPECT_FALSE(childNamed(QStringLiteral("Hello"))->state().invisible);
    cover->setVisible(true);
    // The cover stays visible and keeps its box; only the picture is gone.
    cover->Picture()->Clear();
    EXPECT_FALSE(childNamed(QStringLiteral("Hello"))->state().invisible) << "no picture, nothing covered";
}

TEST_F(AccessibilityTest, ThePaintedControlGivenTheFocusHasItWhileItsParentHoldsTheKeyboardFocus)
{
    tile->setAccessibleFocusable(true);
    // A painted control has no widget to take the keyboard focus, so the form takes it and the
    // tile is named as the part that has it.
    form.setTabStop(true);
    form.setAccessibleFocus(tile);
    QAccessibleInterface *ball = childNamed(QStringLiteral("Ball 3"));
    EXPECT_TRUE(ball->state().focusable);
    EXPECT_FALSE(ball->state().focused) << "the window does not have the keyboard focus yet";
    EXPECT_FALSE(childNamed(QStringLiteral("Hello"))->state().focusable);

    form.widget()->activateWindow();
    // Keyboard focus needs an active window, and activation is answered by the window system some
    // time later.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    form.SetFocus();
    ASSERT_TRUE(form.Focused());
    EXPECT_TRUE(ball->state().focused);
    EXPECT_EQ(window->focusChild(), ball);
    tile->setVisible(false);
    EXPECT_FALSE(ball->state().focused) << "a hidden control has no focus";
    EXPECT_NE(window->focusChild(), ball);
    // Shown again first, so that the null below comes from the deletion and not from the hiding.
    tile->setVisible(true);
    delete tile;
    EXPECT_EQ(form.AccessibleFocus(), nullptr);
}

TEST_F(AccessibilityTest, ADeletedControlLeavesTheTree)
{
    QAccessibleInterface *ball = childNamed(QStringLiteral("Ball 3"));
    // The id is taken while the object still exists. After the deletion the pointer must not be
    // used, but the id can still be looked up.
    const QAccessible::Id id = QAccessible::uniqueId(ball);
    delete tile;
    EXPECT_EQ(window->childCount(), 3);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

} // namespace
