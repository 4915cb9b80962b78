// Painted and windowed controls: stacking, clicks, captions, bevels and images, by their pixels.
#include "toolkit/FormDescription.h"
#include "toolkit/TShape.h"
#include "toolkit/TImageList.h"

#include <QMouseEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <set>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Checks controls by grabbing the form as an image and reading pixels, or by sending mouse and key
// events and watching the handlers and widgets. The fixture gives each test a white form;
// single-colour pictures put on it show by their colour which control was painted at a point.
// Tests of keyboard focus first show the form and wait until its window is active, since focus
// depends on that. Two parts do without the fixture: a table of font family choices, and a check
// under a dark application palette, which is shared by the whole process and therefore put back.
QImage solid(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest()
    {
        // A face drawn by a stand-in with the named face's own line metrics, as a program would give it.
        setFontFaces({{QStringLiteral("Georgia"), {QStringLiteral("C059")}, 0.917, 0.219, 2.0}});
        // Component descriptions refer to the form by this name when they give it as a parent.
        form.setName(QStringLiteral("Form1"));
        form.setClientSize(200, 120);
        form.setColor(Qt::white);
    }
    // Grabbing renders the widget with its child widgets, even when the window has not been shown.
    // One fixed pixel format lets colours be compared directly.
    QImage shot() { return form.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Makes an image whose picture fills its box exactly. The form owns it even when another
    // parent holds it, and the order of calls sets the stacking: later ones lie above.
    TImage *image(QRect box, QColor color, TWinControl *parent = nullptr)
    {
        auto *control = new TImage(&form);
        control->setBounds(box.x(), box.y(), box.width(), box.height());
        control->setParent(parent ? parent : &form);
        control->Picture()->setImage(solid(box.width(), box.height(), color));
        return control;
    }

    TForm form{nullptr};
};

TEST_F(ControlsTest, LaterPaintedControlsCoverEarlierOnesAndHiddenOnesVanish)
{
    TImage *red = image({10, 10, 50, 50}, Qt::red);
    TImage *blue = image({30, 30, 50, 50}, Qt::blue);
    // Red covers 10 to 59 on both axes and blue 30 to 79, so (40, 40) lies in both and (15, 15) in
    // red alone.
    EXPECT_EQ(shot().pixelColor(40, 40), QColor(Qt::blue));
    EXPECT_EQ(shot().pixelColor(15, 15), QColor(Qt::red));

    blue->setVisible(false);
    EXPECT_EQ(shot().pixelColor(40, 40), QColor(Qt::red));
    // Only blue reached (70, 70), so the form's own white has to come back there.
    EXPECT_EQ(shot().pixelColor(70, 70), QColor(Qt::white));
    red->setVisible(false);
    EXPECT_EQ(shot().pixelColor(15, 15), QColor(Qt::white));
}

// Records the areas the window repaints, as the screen would see them.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    // Returning false passes each event on, so the widget still paints as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // One change may arrive as several paint events; their regions are added up until a test
        // resets them.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    QRegion painted;
};

TEST_F(ControlsTest, EveryChangeOfAPaintedControlRepaintsWhatItCovered)
{
    TImage *picture = image({10, 10, 50, 50}, Qt::red);
    auto *label = new TLabel(&form);
    label->setParent(&form);
    label->setBounds(100, 10, 0, 0);
    label->setCaption(QStringLiteral("1050"));
    form.Show();
    // The first painting of the window has to be under way before anything is recorded.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    PaintRecorder recorder(form.widget());

    struct Step {
        const char *what;
        std::function<void()> change;
        QRect mustRepaint;
    };
    // Each step starts from what the one before left, so the order matters: the two picture steps
    // after the move expect (60, 60) because the move put the image there. The move's rectangle
    // runs from 10 to 109 on both axes, which spans the old box and the new one.
    const std::vector<Step> steps = {
        {"hide", [&] { picture->setVisible(false); }, {10, 10, 50, 50}},
        {"show", [&] { picture->setVisible(true); }, {10, 10, 50, 50}},
        {"move", [&] { picture->setBounds(60, 60, 50, 50); }, {10, 10, 100, 100}},
        {"new picture", [&] { picture->Picture()->setImage(solid(50, 50, Qt::blue)); }, {60, 60, 50, 50}},
        {"clear", [&] { picture->Picture()->Clear(); }, {60, 60, 50, 50}},
        {"caption", [&] { label->setCaption(QStringLiteral("0")); }, QRect(100, 10, 20, 20)},
        // A font not measured before: the box is known only once painted. Null: the label's new box.
        {"larger font", [&] { label->setFont(TFont{QStringLiteral("Georgia"), 35, fsBold, Qt::black}); }, {}},
        {"longer caption in another new font", [&] {
             label->setFont(TFont{QStringLiteral("Georgia"), 20, fsItalic, Qt::black});
             label->setCaption(QStringLiteral("1050 points"));
         }, {}},
    };
    for (const Step &step : steps) {
        // Repaints still waiting from the step before are let through first, so that they are not
        // counted for this one.
        QCoreApplication::processEvents();
        recorder.painted = QRegion();
        step.change();
        // Widgets queue their repaints; without a turn of the event loop nothing would have been
        // recorded yet.
        QCoreApplication::processEvents();
        // Read after the painting, when the label knows its size in the new font.
        const QRect mustRepaint = step.mustRepaint.isNull() ? label->BoundsRect() : step.mustRepaint;
        EXPECT_TRUE(recorder.painted.contains(mustRepaint)) << step.what;
    }
}

TEST_F(ControlsTest, WindowedControlsLieAboveEveryPaintedControlOfTheirParent)
{
    auto *button = new TButton(&form);
    button->setBounds(20, 20, 60, 30);
    button->setParent(&form);
    image({0, 0, 200, 120}, Qt::green); // created after the button, still beneath it
    form.widget()->show();
    const QImage pixels = shot();
    // The middle of the button. Its face colour depends on the style, so the test asks only that
    // the green does not show through.
    EXPECT_NE(pixels.pixelColor(50, 35), QColor(Qt::green));
    EXPECT_EQ(pixels.pixelColor(150, 100), QColor(Qt::green));
}

TEST_F(ControlsTest, AClickReachesTheTopmostVisiblePaintedControlUnderThePointer)
{
    TImage *lower = image({10, 10, 50, 50}, Qt::red);
    TImage *upper = image({30, 30, 50, 50}, Qt::blue);
    std::vector<TObject *> clicked;
    // Both images share one handler, and the sender tells which of them was clicked.
    lower->OnClick = upper->OnClick = [&](TObject *sender) { clicked.push_back(sender); };
    form.widget()->show();

    struct Case {
        QPoint at;
        bool hideUpper;
        TObject *expected;
        bool disableUpper = false;
    };
    // Red takes 10 to 59 and blue 30 to 79 on both axes. So (40, 40) is under both, (70, 70) under
    // blue alone and (150, 100) under neither.
    const Case cases[] = {
        {{40, 40}, false, upper},   // both under the pointer: the later one
        {{15, 15}, false, lower},   // only the earlier one
        {{40, 40}, true, lower},    // the hidden one lets the click through
        {{70, 70}, true, nullptr},  // a hidden control alone gets nothing
        {{40, 40}, false, lower, true}, // so does a disabled one
        {{70, 70}, false, nullptr, true},
        {{150, 100}, false, nullptr},
    };
    for (const Case &c : cases) {
        clicked.clear();
        // Each row sets both states, so nothing is left over from the row before.
        upper->setVisible(!c.hideUpper);
        upper->setEnabled(!c.disableUpper);
        QTest::mouseClick(form.widget(), Qt::LeftButton, {}, c.at);
        if (c.expected) {
            // Stops the test here when nothing was clicked, since front() of an empty vector is
            // undefined.
            ASSERT_EQ(clicked.size(), 1u) << c.at.x() << "," << c.at.y();
            EXPECT_EQ(clicked.front(), c.expected);
        } else {
            EXPECT_TRUE(clicked.empty()) << c.at.x() << "," << c.at.y();
        }
    }
}

TEST_F(ControlsTest, APressAndReleaseOnDifferentControlsIsNoClick)
{
    TImage *left = image({0, 0, 100, 120}, Qt::red);
    int clicks = 0;
    left->OnClick = [&](TObject *) { ++clicks; };
    form.widget()->show();
    // The image covers x 0 to 99: the press at 50 is on it, the release at 150 on the bare form.
    QTest::mousePress(form.widget(), Qt::LeftButton, {}, {50, 50});
    QTest::mouseRelease(form.widget(), Qt::LeftButton, {}, {150, 50});
    EXPECT_EQ(clicks, 0);
    // A quick second click arrives as a double click; it still counts as a click.
    QTest::mouseClick(form.widget(), Qt::LeftButton, {}, {50, 50});
    const QPointF at(50, 50);
    // Qt sends this event in place of the second press of a quick pair, so it is built by hand and
    // the release after it completes the second click.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, form.widget()->mapToGlobal(at), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.widget(), &doubleClick);
    QTest::mouseRelease(form.widget(), Qt::LeftButton, {}, {50, 50});
    // One from the plain click and one from the double click; the press released elsewhere added
    // nothing.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ALabelShowsItsCaptionAsPlainText)
{
    auto *label = new TLabel(&form);
    label->setFont(TFont{QStringLiteral("Georgia"), 27, 0, Qt::black});
    label->setParent(&form);
    label->setBounds(5, 5, 0, 0);
    label->setCaption(QStringLiteral("x"));
    // The width of a lone "x" is the measure: read as markup or as a shortcut mark, either caption
    // below would shrink to about this.
    const int plainWidth = label->Width();
    for (const QString &caption : {QStringLiteral("<b>x</b>"), QStringLiteral("&x")}) {
        label->setCaption(caption);
        const QImage pixels = shot();
        // Ink must reach across the whole literal text, far wider than a lone "x".
        int rightmostInk = 0;
        // Only pixels darker than mid grey count as ink, which leaves out the faint edges of the
        // letters.
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (qGray(pixels.pixel(x, y)) < 128)
                    rightmostInk = std::max(rightmostInk, x);
        // The label starts at x = 5, so that is taken off to get the ink's reach. The 10 extra
        // pixels keep a small difference in drawing from passing as the longer text.
        EXPECT_GT(rightmostInk - 5, plainWidth + 10) << caption.toStdString();
        EXPECT_EQ(label->Caption(), caption);
    }
}

TEST_F(ControlsTest, AnAutoSizeLabelFollowsItsTextAndAFixedOneAlignsInItsBox)
{
    auto *label = new TLabel(&form);
    label->setFont(TFont{QStringLiteral("Georgia"), 96, fsItalic, Qt::black});
    label->setParent(&form);
    label->setCaption(QStringLiteral("Hall"));
    const int shortWidth = label->Width();
    label->setCaption(QStringLiteral("Hall of fame"));
    EXPECT_GT(label->Width(), shortWidth);
    // The fixture gives Georgia the factors 0.917 and 0.219, together 1.136; times 96 that is
    // 109.06.
    EXPECT_EQ(label->Height(), 109); // the line box Georgia's metrics give, whatever face draws it
    label->setFont(TFont{QStringLiteral("Georgia"), 27, 0, Qt::black});
    // The same sum for the smaller font: 1.136 times 27 is 30.67, rounded to 31.
    EXPECT_EQ(label->Height(), 31);

    auto *right = new TLabel(&form);
    // With automatic sizing off, the label keeps the box it is given, and the caption has to find
    // its place inside it.
    right->setAutoSize(false);
    right->setAlignment(taRightJustify);
    right->setFont(TFont{QStringLiteral("Georgia"), 13, 0, Qt::black});
    right->setParent(&form);
    right->setBounds(20, 80, 160, 16);
    right->setCaption(QStringLiteral("2007.11.09"));
    // Hidden so that the ink measured below is that of the right-aligned label alone.
    label->setVisible(false);
    EXPECT_EQ(right->Width(), 160);
    const QImage pixels = shot();
    // These start values fail the checks below if no ink is found at all.
    int leftInk = pixels.width(), rightInk = -1;
    for (int y = 80; y < 96; ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (qGray(pixels.pixel(x, y)) < 160) {
                leftInk = std::min(leftInk, x);
                rightInk = std::max(rightInk, x);
            }
    EXPECT_GE(rightInk, 175); // ends at the box's right edge (x = 180)
    EXPECT_LT(rightInk, 180);
    // The box begins at x = 20, so ink starting beyond 60 shows that the text was moved to the
    // right and not merely stretched across.
    EXPECT_GT(leftInk, 60);
}

TEST_F(ControlsTest, ABottomLineBevelDrawsHighlightOverShadowAlongItsBottom)
{
    auto *bevel = new TBevel(&form);
    bevel->setStyle(bsRaised);
    bevel->setParent(&form);
    // Nine rows from y = 10 end at y = 18, so the two lines of the bevel fall on rows 17 and 18.
    bevel->setBounds(10, 10, 100, 9);
    form.setColor(QColor(0x30, 0x30, 0x30)); // dark, so that the white highlight shows
    const QImage pixels = shot();
    const QPalette palette = QApplication::palette();
    // The first column, one in the middle and the last: the box covers x 10 to 109, and 110 is
    // already outside.
    for (int x : {10, 60, 109}) {
        EXPECT_EQ(pixels.pixel(x, 17), palette.color(QPalette::Light).rgb()) << x;
        EXPECT_EQ(pixels.pixel(x, 18), palette.color(QPalette::Dark).rgb()) << x;
        EXPECT_EQ(pixels.pixelColor(x, 16), QColor(0x30, 0x30, 0x30)) << x;
    }
    EXPECT_EQ(pixels.pixelColor(110, 18), QColor(0x30, 0x30, 0x30));
}

TEST_F(ControlsTest, AnImageShowsItsPictureUnscaledFromTheCornerAndCutToItsBox)
{
    auto *control = new TImage(&form);
    control->setParent(&form);
    // Three columns and four rows smaller than the picture. The box ends at (66, 50), which is the
    // last pixel that may show it.
    control->setBounds(10, 10, 57, 41);
    QImage picture = solid(60, 45, Qt::blue);
    picture.setPixelColor(0, 0, Qt::red);
    // A green last column marks scaling: drawn at full size it would fall on x = 69, outside the
    // box, while a squeezed picture would bring it in.
    for (int y = 0; y < 45; ++y)
        picture.setPixelColor(59, y, Qt::green);
    control->Picture()->setImage(picture);
    const QImage pixels = shot();
    EXPECT_EQ(pixels.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(pixels.pixelColor(66, 50), QColor(Qt::blue));
    EXPECT_EQ(pixels.pixelColor(67, 20), QColor(Qt::white)); // columns beyond 57 are cut, not squeezed in
    EXPECT_EQ(pixels.pixelColor(69, 20), QColor(Qt::white));

    control->Picture()->Clear();
    EXPECT_EQ(shot().pixelColor(20, 20), QColor(Qt::white));
}

TEST_F(ControlsTest, AnImageDrawsItsDoubleDensityPictureOnlyOnADenseScreen)
{
    auto *control = new TImage(&form);
    control->setParent(&form);
    control->setBounds(0, 0, 4, 4);
    // The dense picture has a pattern that no enlargement of the plain one could give.
    QImage dense = solid(8, 8, Qt::blue);
    for (int i = 0; i < 8; ++i)
        dense.setPixelColor(i, i, Qt::yellow);
    int asked = 0;
    // The dense picture is given as a function, so it is made only when wanted; the counter shows
    // how often that happens.
    control->Picture()->setImage(solid(4, 4, Qt::red), [&] {
        ++asked;
        return dense;
    });
    // Paints the control as a screen of the given ratio would show it. At 1.5 the target has 6 by
    // 6 pixels, while the painter still works in the control's 4 by 4 units.
    auto paintAt = [&](qreal ratio) {
        QImage target(QSizeF(QSizeF(4, 4) * ratio).toSize(), QImage::Format_RGB32);
        target.setDevicePixelRatio(ratio);
        target.fill(Qt::white);
        QPainter painter(&target);
        control->Paint(painter);
        // The painter has to let go of the image before its ratio is changed and it is returned.
        painter.end();
        target.setDevicePixelRatio(1);
        return target;
    };

    // A plain screen never asks for the dense picture: it may be costly to make.
    EXPECT_EQ(paintAt(1), solid(4, 4, Qt::red));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(paintAt(2), dense);
    EXPECT_EQ(paintAt(2), dense);
    // Two dense paintings but one request: the picture is kept after the first.
    EXPECT_EQ(asked, 1);
    // Between the two, the dense picture is scaled down, not the plain one up.
    const QImage between = paintAt(1.5);
    EXPECT_EQ(between.size(), QSize(6, 6));
    // Enlarging the plain picture would leave this corner pure red.
    EXPECT_NE(between.pixelColor(0, 0), QColor(Qt::red));

    // A dense picture of the wrong size would be drawn out of place: the plain one stands in.
    control->Picture()->setImage(solid(4, 4, Qt::red), [] { return solid(6, 6, Qt::blue); });
    EXPECT_EQ(paintAt(2), solid(8, 8, Qt::red));

    // A picture from an image list asks the list for the pixels to draw each time it is drawn,
    // plain or dense, and draws what it is given: the game reads them out of its file then.
    TImageList list(nullptr);
    list.setSize(4, 4);
    const QImage plain = solid(4, 4, Qt::red);
    // Neither picture contains white, the mask colour, so the mask changes no pixel here.
    list.AddMasked(plain, Qt::white, dense);
    std::vector<const uchar *> askedFor;
    list.OnDraw = [&](const QImage &picture) {
        // The address of the pixels tells which stored picture was passed. This works because
        // copies of a QImage share their data and constBits does not detach them.
        askedFor.push_back(picture.constBits());
        // Green and yellow differ from the red and blue in the list, so the result shows whose
        // pixels were drawn.
        return picture.size() == plain.size() ? solid(4, 4, Qt::green) : solid(8, 8, Qt::yellow);
    };
    ASSERT_TRUE(list.GetBitmap(0, control->Picture()->Bitmap()));
    // Fetching the bitmap does not ask for pixels; only drawing does.
    EXPECT_TRUE(askedFor.empty());
    EXPECT_EQ(paintAt(1), solid(4, 4, Qt::green));
    EXPECT_EQ(paintAt(2), solid(8, 8, Qt::yellow));
    EXPECT_EQ(askedFor, (std::vector<const uchar *>{plain.constBits(), dense.constBits()}));
    // Pixels drawn on since are the bitmap's own: drawn as they are, the list not asked.
    control->Picture()->Bitmap()->image().setPixel(0, 0, qRgb(0, 0, 255));
    const QImage own = paintAt(1);
    EXPECT_EQ(own.pixel(0, 0), qRgb(0, 0, 255));
    // The untouched pixels are the red ones stored in the list, not the green ones the handler
    // would have given.
    EXPECT_EQ(own.pixel(1, 1), QColor(Qt::red).rgb());
    EXPECT_EQ(askedFor.size(), 2u);
}

TEST_F(ControlsTest, AGroupBoxIsWhiteWithAFrameAndPaintsItsOwnControls)
{
    form.setColor(Qt::black);
    auto *box = new TGroupBox(&form);
    box->setBounds(20, 20, 100, 80);
    box->setParent(&form);
    // Positions count from the parent's corner: (10, 10) in a box at (20, 20) is (30, 30) on the
    // form, so the image covers 30 to 49 there.
    image({10, 10, 20, 20}, Qt::red, box);
    form.widget()->show();
    const QImage pixels = shot();
    EXPECT_EQ(pixels.pixelColor(70, 90), QColor(Qt::white));
    EXPECT_EQ(pixels.pixelColor(35, 35), QColor(Qt::red));
    EXPECT_NE(pixels.pixelColor(70, 20), QColor(Qt::white)); // the frame
    // Outside the box the black form shows, so the white belongs to the box alone.
    EXPECT_EQ(pixels.pixelColor(10, 10), QColor(Qt::black));
}

// Owners destroy the newest first: a group box made after the controls it holds goes before them,
// and theirs must not reach back into it.
TEST_F(ControlsTest, ControlsOutliveTheParentThatHeldThem)
{
    auto *button = new TButton(&form);
    auto *label = new TLabel(&form);
    auto *box = new TGroupBox(&form);
    box->setBounds(10, 10, 120, 60);
    box->setParent(&form);
    button->setParent(box);
    label->setParent(box);
    form.Show();
    // The box goes while both controls still name it as parent, so it has to clear that link in
    // each of them.
    delete box;
    EXPECT_EQ(button->Parent(), nullptr);
    EXPECT_EQ(label->Parent(), nullptr);
    // The form is still the owner of both. It has to forget them now, or destroying the fixture
    // would delete them a second time.
    delete button;
    delete label;
}

TEST_F(ControlsTest, TabReachesTheCheckBoxAndEditButNeverAButton)
{
    TButton *one = nullptr, *two = nullptr;
    TCheckBox *check = nullptr;
    TEdit *edit = nullptr;
    // Each field pointer receives the control made for its row, so the variables above can be used
    // after this call.
    createComponents(&form, {
                                {.field = &one, .name = "one", .parent = "Form1", .bounds = {0, 0, 50, 20}, .caption = "One", .tabStop = false},
                                {.field = &check, .name = "check", .parent = "Form1", .bounds = {60, 0, 17, 17}, .tabStop = true},
                                {.field = &two, .name = "two", .parent = "Form1", .bounds = {0, 30, 50, 20}, .caption = "Two", .tabStop = false},
                                {.field = &edit, .name = "edit", .parent = "Form1", .bounds = {60, 30, 100, 24}, .tabStop = true},
                            });
    form.Show();
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    // Gives the round of Tab presses a known starting point.
    check->SetFocus();
    std::set<QWidget *> reached;
    // With two stops, six presses go round three times, so a button in the tab order would turn
    // up. The set compares which widgets are reached, not in what order.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    EXPECT_EQ(reached, (std::set<QWidget *>{check->widget(), edit->widget()}));

    // A click still gives a button the focus, as on the desktop the layout was made for.
    EXPECT_EQ(one->widget()->focusPolicy(), Qt::ClickFocus);
}

TEST_F(ControlsTest, AnEditSelectsItsWholeTextOnFocusAndKeepsToItsMaxLength)
{
    auto *other = new TCheckBox(&form);
    other->setParent(&form);
    auto *edit = new TEdit(&form);
    edit->setBounds(10, 40, 150, 24);
    edit->setParent(&form);
    edit->setMaxLength(5);
    form.Show();
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    edit->SetFocus();
    QTest::keyClicks(edit->widget(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(edit->Text(), QStringLiteral("abcde"));

    // Selecting happens when the focus arrives, so the edit has to lose it first and get it back.
    other->SetFocus();
    edit->SetFocus();
    EXPECT_EQ(qobject_cast<QLineEdit *>(edit->widget())->selectedText(), QStringLiteral("abcde"));
    // Typing replaces the selection; without it these letters would meet an edit already full at
    // five.
    QTest::keyClicks(edit->widget(), QStringLiteral("Zo"));
    EXPECT_EQ(edit->Text(), QStringLiteral("Zo"));
}

// A rule that writes each "x" as "ks" and leaves out "#": what it writes is longer than what was typed.
TEST_F(ControlsTest, AnEditWithATextRuleCountsWhatTheRuleWritesAndNeverKeepsAWritingInPart)
{
    auto *edit = new TEdit(&form);
    edit->setBounds(10, 40, 150, 24);
    edit->setParent(&form);
    edit->setMaxLength(6);
    // What the rule writes holds neither "x" nor "#", so running it over its own result changes
    // nothing.
    edit->setTextRule([](const QString &text) {
        TEdit::Rewritten rewritten;
        for (QChar c : text) {
            if (c == u'#') {
                // A refused sign is listed once, however many times it occurs in the text.
                if (rewritten.refused.isEmpty())
                    rewritten.refused.append(QStringLiteral("#"));
            } else {
                rewritten.text += c == u'x' ? QStringLiteral("ks") : QString(c);
            }
        }
        return rewritten;
    });
    std::vector<QStringList> heard;
    edit->OnRefuse = [&heard](TObject *, const QStringList &refused) { heard.push_back(refused); };
    form.Show();
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    edit->SetFocus();

    // The third "x" would make seven: it is left out whole, not kept as "k".
    QTest::keyClicks(edit->widget(), QStringLiteral("axxxb"));
    // The "a" and two "x" make five characters, a third "x" would make seven, and the "b" still
    // fits as the sixth.
    EXPECT_EQ(edit->Text(), QStringLiteral("aksksb"));
    // Leaving a sign out for lack of room is not a refusal, so the handler stays silent.
    EXPECT_TRUE(heard.empty());
    QTest::keyClicks(edit->widget(), QStringLiteral("#"));
    EXPECT_EQ(edit->Text(), QStringLiteral("aksksb"));
    EXPECT_EQ(heard, (std::vector<QStringList>{{QStringLiteral("#")}})) << "one edit, one refusal";
}

TEST_F(ControlsTest, AnEditSetUpWhileHiddenHasItAllOnceShown)
{
    auto *edit = new TEdit(&form);
    edit->setVisible(false);
    edit->setBounds(10, 40, 150, 24);
    edit->setParent(&form);
    edit->setMaxLength(5);
    // The limit is set already, so the text is cut to five characters when it is set.
    edit->setText(QStringLiteral("abcdefgh"));
    edit->setTabStop(false);
    edit->setHint(QStringLiteral("Your name"));
    edit->setAccessibleName(QStringLiteral("Name"));
    edit->setEnabled(false);
    edit->setFont(TFont{QStringLiteral("Georgia"), 21, 0, Qt::black});
    form.Show();
    // The control has not been shown yet, but its own getters already have to give these answers.
    EXPECT_EQ(edit->Text(), QStringLiteral("abcde"));
    EXPECT_FALSE(edit->TabStop());
    EXPECT_EQ(edit->Hint(), QStringLiteral("Your name"));

    // From here on the same settings are looked for in the Qt widget itself.
    edit->setVisible(true);
    QWidget *widget = edit->widget();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->parentWidget(), form.widget());
    EXPECT_EQ(widget->geometry(), QRect(10, 40, 150, 24));
    EXPECT_EQ(static_cast<QLineEdit *>(widget)->text(), QStringLiteral("abcde"));
    EXPECT_EQ(static_cast<QLineEdit *>(widget)->maxLength(), 5);
    // Without a tab stop the widget still takes the focus from a click.
    EXPECT_EQ(widget->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(widget->toolTip(), QStringLiteral("Your name"));
    EXPECT_EQ(widget->accessibleName(), QStringLiteral("Name"));
    EXPECT_FALSE(widget->isEnabled());
    // Font sizes are in pixels, not points, so 21 must arrive unchanged.
    EXPECT_EQ(widget->font().pixelSize(), 21);
}

TEST_F(ControlsTest, ButtonCaptionsArePlainTextAndClicksRunTheHandler)
{
    auto *button = new TButton(&form);
    button->setBounds(10, 10, 80, 30);
    button->setParent(&form);
    button->setCaption(QStringLiteral("&Pause"));
    int clicks = 0;
    button->OnClick = [&](TObject *) { ++clicks; };
    form.Show();
    EXPECT_EQ(button->Caption(), QStringLiteral("&Pause"));
    EXPECT_EQ(static_cast<QPushButton *>(button->widget())->text(), QStringLiteral("&&Pause")); // shown, not a shortcut
    QTest::mouseClick(button->widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // Qt gives a disabled button no clicks, so the count has to stay at one.
    button->setEnabled(false);
    QTest::mouseClick(button->widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AShapeOutlinesItsBoxAndLeavesItsInsideClear)
{
    // Lies under the whole shape, so a clear inside shows as red and a filled one would not.
    image({10, 10, 60, 60}, Qt::red);
    auto *shape = new TShape(&form);
    shape->setParent(&form);
    shape->setBounds(10, 10, 60, 60);
    // The pen is drawn inside the box: of the columns 10 to 69 the outline takes 10 to 13 and 66
    // to 69, and likewise for the rows. The points below sit on both sides of these limits.
    shape->setPen(Qt::blue, 4);
    const QImage pixels = shot();
    for (const QPoint edge : {QPoint(10, 10), QPoint(13, 40), QPoint(69, 69), QPoint(40, 66)})
        EXPECT_EQ(pixels.pixelColor(edge), QColor(Qt::blue)) << edge.x() << "," << edge.y();
    for (const QPoint inside : {QPoint(14, 14), QPoint(40, 40), QPoint(65, 65)})
        EXPECT_EQ(pixels.pixelColor(inside), QColor(Qt::red)) << inside.x() << "," << inside.y();
    EXPECT_EQ(pixels.pixelColor(71, 40), QColor(Qt::white));
}

TEST_F(ControlsTest, AShortCutPressesItsButtonOnlyWhileItIsVisibleAndEnabled)
{
    auto *button = new TButton(&form);
    button->setParent(&form);
    button->setBounds(10, 10, 80, 30);
    // Both sequences have to press the same button, one a plain key and one with a modifier.
    button->setShortCuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_Return)});
    int clicks = 0;
    button->OnClick = [&](TObject *) { ++clicks; };
    form.Show();
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    struct Case {
        const char *name;
        bool visible, enabled;
        int clicksPerKey;
    };
    for (const Case c : {Case{"shown", true, true, 1}, Case{"hidden", false, true, 0}, Case{"disabled", true, false, 0}}) {
        SCOPED_TRACE(c.name);
        // Each row sets both states anew, so hiding the button in one row does not reach into the
        // next.
        button->setVisible(c.visible);
        button->setEnabled(c.enabled);
        clicks = 0;
        // The keys go to the form, not to the button, since a shortcut has to work wherever the
        // focus is in the window.
        QTest::keyClick(form.widget(), Qt::Key_P);
        QTest::keyClick(form.widget(), Qt::Key_Return, Qt::ControlModifier);
        // Two keys are pressed per row, so a button that can be used counts two clicks and any
        // other none.
        EXPECT_EQ(clicks, 2 * c.clicksPerKey);
    }
}

TEST_F(ControlsTest, AFormThatHasTheFocusHearsItsKeysAndAHandlerCanUseThem)
{
    // Lets the form itself take the keyboard focus.
    form.setTabStop(true);
    std::vector<int> heard;
    // The key comes by reference, so the handler can set it to 0 to mark it as used. It is noted
    // before that, which keeps Space in the list.
    form.OnKeyDown = [&](TObject *, int &key, Qt::KeyboardModifiers) {
        heard.push_back(key);
        if (key == Qt::Key_Space)
            key = 0;
    };
    auto *box = new TCheckBox(&form);
    box->setParent(&form);
    box->setBounds(10, 10, 20, 20);
    form.Show();
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    form.SetFocus();
    ASSERT_TRUE(form.Focused());
    QTest::keyClick(form.widget(), Qt::Key_Down);
    QTest::keyClick(form.widget(), Qt::Key_Space);
    EXPECT_EQ(heard, (std::vector<int>{Qt::Key_Down, Qt::Key_Space}));
    // Keys of a focused control stay its own.
    box->SetFocus();
    QTest::keyClick(box->widget(), Qt::Key_Space);
    // The space bar ticked the box, and the form's handler heard nothing of it.
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace

namespace {

// Builds one entry of the installed fonts from plain literals: family, foundry and file format,
// which together decide the choice.
InstalledFont file(const char *family, const char *foundry, const char *format)
{
    return {QString::fromLatin1(family), QString::fromLatin1(foundry), QString::fromLatin1(format)};
}

struct FamilyCase {
    // Also becomes the name of the test, so gtest needs it to be unique and free of spaces and
    // punctuation.
    const char *title;
    QStringList candidates;
    std::vector<InstalledFont> installed;
    const char *family; // what Qt is given; empty: none installed
};
// gtest finds this by the type of its argument and prints the title in messages; otherwise it
// would print the raw bytes of the row.
void PrintTo(const FamilyCase &row, std::ostream *out)
{
    *out << row.title;
}

class ChooseFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(ChooseFamilyTest, TheFirstInstalledCandidateInItsBestFile)
{
    const FamilyCase &c = GetParam();
    EXPECT_EQ(chooseInstalledFamily(c.candidates, c.installed), QString::fromLatin1(c.family));
}

// In order of preference: C059 is taken only where Georgia is not installed.
const QStringList georgia{QStringLiteral("Georgia"), QStringLiteral("C059")};

// The foundry is added in brackets only where the chosen family is installed under more than one,
// as in "C059 [UKWN]". Two files of a single foundry give the bare name. The result keeps the
// spelling of the installed family, hence "c059" in lower case, and the family has to match as a
// whole, so "C059 Extra" does not count.
INSTANTIATE_TEST_SUITE_P(Faces, ChooseFamilyTest, ::testing::Values(
    FamilyCase{"OneFoundry", georgia, {file("C059", "UKWN", "CFF"), file("C059", "UKWN", "CFF")}, "C059"},
    // fonts-urw-base35 installs C059 twice: OpenType and Type 1 files, under two foundries.
    FamilyCase{"OpenTypeBeforeType1", georgia, {file("C059", "urw", "Type 1"), file("C059", "UKWN", "CFF")}, "C059 [UKWN]"},
    FamilyCase{"TrueTypeBeforeBitmaps", georgia, {file("C059", "misc", "PCF"), file("C059", "ttf", "TrueType")}, "C059 [ttf]"},
    FamilyCase{"Type1WhenAlone", georgia, {file("C059", "urw", "Type 1")}, "C059"},
    FamilyCase{"TheNamedFaceFirst", georgia, {file("C059", "UKWN", "CFF"), file("Georgia", "MS", "TrueType")}, "Georgia"},
    FamilyCase{"NamesIgnoreCase", georgia, {file("c059", "UKWN", "CFF")}, "c059"},
    FamilyCase{"OtherFamiliesIgnored", georgia, {file("C059 Extra", "UKWN", "CFF"), file("DejaVu Serif", "PfEd", "TrueType")}, ""},
    FamilyCase{"NoneInstalled", georgia, {}, ""}),
    [](const auto &info) { return std::string(info.param.title); });

// A dark desktop theme must not reach the controls: the layouts put their colours on white.
TEST(SystemColorsTest, ControlsKeepTheLightSchemeUnderADarkDesktopPalette)
{
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette desktop = QApplication::palette();
    QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    // Set before the form exists, so the controls are created under the dark palette.
    QApplication::setPalette(dark);
    {
        // The inner block destroys the form before the desktop palette is restored.
        TForm form(nullptr);
        form.setClientSize(200, 120);
        form.setColor(Qt::white);
        auto *label = new TLabel(&form);
        label->setParent(&form);
        label->setFont(TFont{QStringLiteral("DejaVu Sans"), 20, fsBold, clWindowText()});
        label->setBounds(5, 5, 0, 0);
        label->setCaption(QStringLiteral("MMMM"));
        auto *bevel = new TBevel(&form);
        bevel->setStyle(bsRaised);
        bevel->setParent(&form);
        bevel->setBounds(10, 60, 100, 9);
        auto *button = new TButton(&form);
        button->setParent(&form);
        button->setBounds(120, 60, 70, 30);
        form.Show();
        QApplication::setPalette(dark); // and a theme change while the window is open
        QApplication::processEvents();
        const QImage pixels = form.widget()->grab().toImage();
        // Finds the darkest pixel in the label's box. Text in the dark theme's 0xEE would stay
        // near 238 on white, far above the limit of 40.
        int darkestInk = 255;
        for (int y = 5; y < 5 + label->Height(); ++y)
            for (int x = 5; x < 5 + label->Width(); ++x)
                darkestInk = std::min(darkestInk, qGray(pixels.pixel(x, y)));
        EXPECT_LT(darkestInk, 40) << "the label's ink";
        // Up and left of the label, which starts at (5, 5), so this is the form's own colour.
        EXPECT_EQ(pixels.pixelColor(3, 3), QColor(Qt::white));
        // Nine rows from y = 60 end at 68, the row of the shadow.
        EXPECT_EQ(pixels.pixel(50, 68), systemPalette().color(QPalette::Dark).rgb()) << "the bevel's shadow";
        // The form and a child widget are both asked, since each widget has its own palette and a
        // theme change could reach either.
        for (QWidget *widget : {form.widget(), button->widget()})
            for (const auto role : {QPalette::WindowText, QPalette::Button, QPalette::ButtonText, QPalette::Base, QPalette::Text})
                EXPECT_EQ(widget->palette().color(role), systemPalette().color(role)) << role;
    }
    // The checks in the block are all EXPECT, which do not leave the function, so a failed one
    // still lets the palette be restored.
    QApplication::setPalette(desktop);
}

} // namespace
