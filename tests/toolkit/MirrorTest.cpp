// Right-to-left forms: boxes, clicks, accessible boxes and keys mirrored, pictures not, and text
// aligned to its reading start and read from the right.
#include "toolkit/TForm.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TWinControls.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Red on its left half, blue on its right: a mirrored picture shows blue first.
QImage redThenBlue(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            image.setPixelColor(x, y, Qt::blue);
    return image;
}

const TFont kText{QStringLiteral("DejaVu Sans"), 20, 0, Qt::black};

// The columns of the shot's dark pixels within a box.
QRect inkIn(const QImage &shot, const QRect &box)
{
    QRect ink;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QAccessibleInterface *accessibleNamed(QWidget *window, const QString &name)
{
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(QAccessible::Name) == name)
            return root->child(i);
    return nullptr;
}

// A 300 x 200 form: a picture, a group box with a button and a caption, a name box and three
// fixed captions of each alignment, made in the given direction.
class MirrorTest : public ::testing::TestWithParam<TBiDiMode> {
protected:
    void SetUp() override
    {
        form.setBiDiMode(GetParam());
        form.setClientSize(300, 200);
        form.setColor(Qt::white);
        picture = new TImage(&form);
        picture->setParent(&form);
        picture->setBounds(10, 10, 40, 40);
        picture->Picture()->setImage(redThenBlue(40, 40));
        picture->OnClick = [this](TObject *) { ++clicks; };
        picture->setAccessibleRole(QAccessible::Button);
        picture->setAccessibleName(QStringLiteral("Ball"));
        box = new TGroupBox(&form);
        box->setParent(&form);
        box->setBounds(100, 10, 150, 90);
        button = new TButton(&form);
        button->setParent(box);
        button->setBounds(10, 10, 60, 30);
        button->setCaption(QStringLiteral("Go"));
        edit = new TEdit(&form);
        edit->setParent(&form);
        edit->setBounds(200, 110, 90, 30);
        const TAlignment alignments[] = {taLeftJustify, taRightJustify, taCenter};
        for (int i = 0; i < 3; ++i) {
            auto *label = new TLabel(&form);
            label->setParent(&form);
            label->setFont(kText);
            label->setAutoSize(false);
            label->setBounds(10, 110 + 28 * i, 180, 26);
            label->setAlignment(alignments[i]);
            label->setCaption(QStringLiteral("Mi"));
            captions[size_t(i)] = label;
        }
        form.Show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return form.firstFrameShown(); }));
    }
    bool rightToLeft() const { return GetParam() == bdRightToLeft; }
    // Where a box of the form's client area lies on the screen in this test's direction.
    QRect shown(const QRect &box, int parentWidth = 300) const
    {
        return rightToLeft() ? QRect(parentWidth - box.x() - box.width(), box.y(), box.width(), box.height()) : box;
    }
    QImage shot() const { return form.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TForm form{nullptr};
    TImage *picture = nullptr;
    TGroupBox *box = nullptr;
    TButton *button = nullptr;
    TEdit *edit = nullptr;
    std::array<TLabel *, 3> captions{};
    int clicks = 0;
};

TEST_P(MirrorTest, BoxesClicksAndAccessibleBoxesLieWhereTheDirectionPutsThem)
{
    // The description's numbers stay as they were given.
    EXPECT_EQ(picture->BoundsRect(), QRect(10, 10, 40, 40));
    EXPECT_EQ(picture->ShownRect(), shown({10, 10, 40, 40}));
    EXPECT_EQ(box->widget()->geometry(), shown({100, 10, 150, 90}));
    // Within the box, mirrored again by the box's own width.
    EXPECT_EQ(button->widget()->geometry(), shown({10, 10, 60, 30}, 150));
    EXPECT_EQ(edit->widget()->geometry(), shown({200, 110, 90, 30}));
    EXPECT_EQ(edit->widget()->layoutDirection(), rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);

    QWidget *window = form.widget();
    const QPoint there = shown({10, 10, 40, 40}).center();
    const QPoint mirrorImage(300 - 1 - there.x(), there.y());
    QTest::mouseClick(window, Qt::LeftButton, {}, mirrorImage);
    EXPECT_EQ(clicks, 0) << "where the picture would lie in the other direction";
    QTest::mouseClick(window, Qt::LeftButton, {}, there);
    EXPECT_EQ(clicks, 1);

    QAccessibleInterface *ball = accessibleNamed(window, QStringLiteral("Ball"));
    ASSERT_NE(ball, nullptr);
    const QRect onScreen(window->mapToGlobal(shown({10, 10, 40, 40}).topLeft()), QSize(40, 40));
    EXPECT_EQ(ball->rect(), onScreen);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->childAt(onScreen.center().x(), onScreen.center().y()), ball);
}

TEST_P(MirrorTest, PicturesKeepTheirPixelsUnmirrored)
{
    const QImage image = shot();
    const QRect at = shown({10, 10, 40, 40});
    EXPECT_EQ(image.pixelColor(at.left() + 5, at.top() + 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(at.right() - 5, at.top() + 20), QColor(Qt::blue));
    EXPECT_EQ(image.copy(at), redThenBlue(40, 40));
}

TEST_P(MirrorTest, CaptionsAlignToTheReadingStartOrEndOrTheMiddle)
{
    const QImage image = shot();
    const QRect leftJustified = inkIn(image, shown(captions[0]->BoundsRect()));
    const QRect rightJustified = inkIn(image, shown(captions[1]->BoundsRect()));
    const QRect centred = inkIn(image, shown(captions[2]->BoundsRect()));
    ASSERT_FALSE(leftJustified.isEmpty());
    const QRect boxes = shown({10, 110, 180, 26});
    // The reading start is the left end left to right, the right end right to left.
    const int start = rightToLeft() ? boxes.right() - leftJustified.right() : leftJustified.left() - boxes.left();
    const int end = rightToLeft() ? rightJustified.left() - boxes.left() : boxes.right() - rightJustified.right();
    EXPECT_LE(start, 3);
    EXPECT_LE(end, 3);
    EXPECT_NEAR(centred.center().x(), boxes.center().x(), 2);
    EXPECT_EQ(captions[0]->Alignment(), taLeftJustify) << "the description's alignment stays";
}

INSTANTIATE_TEST_SUITE_P(Directions, MirrorTest, ::testing::Values(bdLeftToRight, bdRightToLeft),
                         [](const auto &info) { return info.param == bdLeftToRight ? "LeftToRight" : "RightToLeft"; });

// A caption alone in a window of the direction, as the screen shows it.
QImage captionShot(TBiDiMode mode, const QString &caption)
{
    TForm form(nullptr);
    form.setBiDiMode(mode);
    form.setClientSize(320, 40);
    form.setColor(Qt::white);
    auto *label = new TLabel(&form);
    label->setParent(&form);
    label->setFont(kText);
    label->setAutoSize(false);
    label->setBounds(0, 5, 320, 30);
    label->setCaption(caption);
    form.Show();
    if (!QTest::qWaitFor([&] { return form.firstFrameShown(); }))
        return {};
    return form.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(MirroredTextTest, ALatinNameAndNumbersInARightToLeftSentenceReadAsTheyDo)
{
    // "Hello Ivan 850" in Hebrew letters but the name and the number: read from the right, the
    // Hebrew word comes first and the name with its number reads left to right after it, so the
    // screen shows what left-to-right text shows with the parts in visual order.
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
    const QString sentence = hebrew + QStringLiteral(" Ivan 850");
    const QString inVisualOrder = QStringLiteral("Ivan 850 ") + hebrew;
    const QImage rightToLeft = captionShot(bdRightToLeft, sentence);
    ASSERT_FALSE(rightToLeft.isNull());
    EXPECT_FALSE(inkIn(rightToLeft, rightToLeft.rect()).isEmpty());
    // Left-aligned at the reading start: the right end. Drawn left to right the same parts in
    // visual order and right-aligned give the same pixels.
    TForm reference(nullptr);
    reference.setClientSize(320, 40);
    reference.setColor(Qt::white);
    auto *label = new TLabel(&reference);
    label->setParent(&reference);
    label->setFont(kText);
    label->setAutoSize(false);
    label->setBounds(0, 5, 320, 30);
    label->setAlignment(taRightJustify);
    label->setCaption(inVisualOrder);
    reference.Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reference.firstFrameShown(); }));
    EXPECT_EQ(rightToLeft, reference.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    // The check can fail: read left to right, the sentence shows its Hebrew word first, at the left.
    EXPECT_NE(captionShot(bdLeftToRight, sentence), captionShot(bdLeftToRight, inVisualOrder));

    // A text of Latin letters alone, a web address or a notice, reads left to right at the
    // reading start: its closing slash and its sign stay where they are written.
    for (const QString &latin : {QStringLiteral("https://mirelo.example.org/"), QStringLiteral("(c) 2026 Mirelo.")}) {
        label->setCaption(latin);
        const QImage expected = reference.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(captionShot(bdRightToLeft, latin), expected) << latin.toStdString();
    }
}

TEST(MirrorModeTest, AFormTakesTheApplicationsDirectionAndPlacesAnewWhenItOrItsWidthChanges)
{
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    TForm taken(nullptr);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(taken.BiDiMode(), bdRightToLeft);
    EXPECT_EQ(TForm(nullptr).BiDiMode(), bdLeftToRight);

    TForm form(nullptr);
    form.setClientSize(300, 200);
    auto *box = new TGroupBox(&form);
    box->setParent(&form);
    box->setBounds(100, 10, 150, 90);
    auto *button = new TButton(&form);
    button->setParent(box);
    button->setBounds(10, 10, 60, 30);
    EXPECT_EQ(button->BiDiMode(), bdLeftToRight);
    form.setBiDiMode(bdRightToLeft);
    EXPECT_EQ(button->BiDiMode(), bdRightToLeft) << "children follow their parent's direction";
    EXPECT_EQ(box->widget()->geometry(), QRect(50, 10, 150, 90));
    EXPECT_EQ(button->widget()->geometry(), QRect(80, 10, 60, 30));
    EXPECT_EQ(button->widget()->layoutDirection(), Qt::RightToLeft);
    form.setClientSize(400, 200);
    EXPECT_EQ(box->widget()->geometry(), QRect(150, 10, 150, 90)) << "counted from the new right edge";
    // A control of its own direction keeps it, and lays out its children by it.
    box->setBiDiMode(bdLeftToRight);
    EXPECT_EQ(box->widget()->geometry(), QRect(150, 10, 150, 90));
    EXPECT_EQ(button->widget()->geometry(), QRect(10, 10, 60, 30));
    form.setBiDiMode(bdLeftToRight);
    EXPECT_EQ(box->widget()->geometry(), QRect(100, 10, 150, 90));
}

TEST(MirrorModeTest, ARightToLeftFormHearsTheArrowsAsTheDescriptionsDirectionsGo)
{
    for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        TForm form(nullptr);
        form.setBiDiMode(mode);
        form.setClientSize(100, 100);
        form.setTabStop(true);
        std::vector<int> heard;
        form.OnKeyDown = [&](TObject *, int &key, Qt::KeyboardModifiers) { heard.push_back(key); };
        form.Show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.firstFrameShown(); }));
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            QTest::keyClick(form.widget(), key);
        // Left on the screen is towards the description's right in a mirrored form.
        const std::vector<int> expected = mode == bdRightToLeft
                                              ? std::vector<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down}
                                              : std::vector<int>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        EXPECT_EQ(heard, expected) << (mode == bdRightToLeft ? "right to left" : "left to right");
    }
}

} // namespace
