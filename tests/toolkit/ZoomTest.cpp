// The zoom that fits a window to its screen: boxes, fonts, pictures, clicks and accessible boxes scale
// alike; screens of their own, in child processes, give the zoom and the placement.
#include "support/FreshProcess.h"
#include "toolkit/TForm.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TWinControls.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture whose plain set is red and whose double-density set is blue, so that a look tells them apart.
void showRedOrBlue(TImage *image)
{
    image->Picture()->setImage(filled({40, 40}, Qt::red), [] { return filled({80, 80}, Qt::blue); });
}

// The main window's size, on the screen that QT_QPA_PLATFORM describes; prints what a look at it finds.
int fitAndTell()
{
    TForm form(nullptr);
    form.setClientSize(803, 713);
    form.setPosition(poDesktopCenter);
    form.setFitToScreen(true);
    auto *image = new TImage(&form);
    image->setParent(&form);
    image->setBounds(400, 400, 40, 40);
    showRedOrBlue(image);
    form.Show();
    if (!QTest::qWaitFor([&] { return form.firstFrameShown(); }))
        return 3;
    QCoreApplication::processEvents();
    QWidget *window = form.widget();
    const QRect frame = window->frameGeometry();
    const QRect free = window->screen()->availableGeometry();
    QImage shot = window->grab().toImage();
    const QPoint centre = form.zoomed(image->BoundsRect()).center() * shot.devicePixelRatio();
    int boxes = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        boxes += qobject_cast<QMessageBox *>(top) && top->isVisible();
    std::printf("zoom=%.3f client=%dx%d frame=%d,%d,%d,%d free=%d,%d,%d,%d picture=%s boxes=%d\n", form.Zoom(),
                window->width(), window->height(), frame.x(), frame.y(), frame.width(), frame.height(), free.x(),
                free.y(), free.width(), free.height(), shot.pixelColor(centre) == QColor(Qt::blue) ? "dense" : "plain",
                boxes);
    return 0;
}
const bool childFitsAndTells = testsupport::registerChildEntry("fitAndTell", fitAndTell);

// Shown on the first of two screens, then moved onto the second: prints the zoom on each and where
// the window lies on the second.
int moveAndTell()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() != 2)
        return 4;
    TForm form(nullptr);
    form.setClientSize(803, 713);
    form.setPosition(poDesktopCenter);
    form.setFitToScreen(true);
    form.Show();
    if (!QTest::qWaitFor([&] { return form.firstFrameShown(); }))
        return 3;
    const qreal first = form.Zoom();
    QWidget *window = form.widget();
    window->move(screens[1]->geometry().topLeft() + QPoint(10, 10));
    if (!QTest::qWaitFor([&] { return window->screen() == screens[1]; }))
        return 5;
    if (!QTest::qWaitFor([&] { return form.Zoom() != first; }))
        return 6;
    QCoreApplication::processEvents();
    const QRect frame = window->frameGeometry();
    const QRect free = screens[1]->availableGeometry();
    std::printf("first=%.3f second=%.3f inside=%d frame=%d,%d %dx%d\n", first, form.Zoom(), int(free.contains(frame)), frame.x(), frame.y(), frame.width(), frame.height());
    return 0;
}
const bool childMovesAndTells = testsupport::registerChildEntry("moveAndTell", moveAndTell);

// The platform argument for an offscreen screen of each size, side by side, in a file of dir.
QString offscreenScreens(const QTemporaryDir &dir, const QList<QSize> &sizes)
{
    QString screens;
    int left = 0;
    for (const QSize size : sizes) {
        screens += QStringLiteral(R"(%1{"name": "S%2", "x": %3, "y": 0, "width": %4, "height": %5, "logicalDpi": 96,
            "logicalBaseDpi": 96, "dpr": 1})")
                       .arg(screens.isEmpty() ? QString() : QStringLiteral(","))
                       .arg(left)
                       .arg(left)
                       .arg(size.width())
                       .arg(size.height());
        left += size.width();
    }
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly))
        return {};
    config.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [%1]})").arg(screens).toUtf8());
    return QStringLiteral("offscreen:configfile=") + config.fileName();
}

struct ScreenCase {
    const char *name;
    QSize screen; // in device pixels
    const char *scale;
    double zoom;
    const char *picture;
    int boxes;
};

void PrintTo(const ScreenCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScreenFitTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenFitTest, TheWindowWithItsFrameLiesInTheFreeAreaAtTheZoomThatFits)
{
    ASSERT_TRUE(childFitsAndTells);
    const ScreenCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), offscreenScreens(dir, {c.screen}));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(c.scale));
    const testsupport::FreshRun run = testsupport::runChildEntry("fitAndTell", env);
    ASSERT_TRUE(run.finished && run.exitCode == 0) << run.output.toStdString();

    double zoom = 0;
    int width = 0, height = 0, boxes = -1;
    char picture[16] = {};
    int f[4], a[4];
    const QByteArray line = run.output.section(QStringLiteral("zoom="), 1).prepend(QStringLiteral("zoom=")).toUtf8();
    ASSERT_EQ(std::sscanf(line.constData(), "zoom=%lf client=%dx%d frame=%d,%d,%d,%d free=%d,%d,%d,%d picture=%15s boxes=%d",
                          &zoom, &width, &height, &f[0], &f[1], &f[2], &f[3], &a[0], &a[1], &a[2], &a[3], picture, &boxes),
              13)
        << run.output.toStdString();
    const QRect frame(f[0], f[1], f[2], f[3]), free(a[0], a[1], a[2], a[3]);
    EXPECT_NEAR(zoom, c.zoom, 1e-9);
    EXPECT_EQ(QSize(width, height), QSize(qRound(803 * c.zoom), qRound(713 * c.zoom)));
    if (c.zoom > TForm::kLeastZoom) {
        EXPECT_TRUE(free.contains(frame)) << "frame " << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x'
                                          << frame.height();
        // Centred in the free area, to the pixel that halving leaves.
        EXPECT_LE(std::abs((frame.left() - free.left()) - (free.right() - frame.right())), 1);
        EXPECT_LE(std::abs((frame.top() - free.top()) - (free.bottom() - frame.bottom())), 1);
    }
    EXPECT_STREQ(picture, c.picture);
    EXPECT_EQ(boxes, c.boxes) << "the player is told once where the text would be too small";
}

// The offscreen frame is two pixels each side. Zooms go in fortieths.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFitTest,
    ::testing::Values(ScreenCase{"FullHdFitsUnzoomed", {1920, 1080}, "1", 1.0, "plain", 0},
                      ScreenCase{"JustBigEnoughFitsUnzoomed", {807, 717}, "1", 1.0, "plain", 0},
                      ScreenCase{"OnePixelShortZooms", {807, 716}, "1", 0.975, "plain", 0},
                      ScreenCase{"Netbook", {1024, 600}, "1", 0.825, "plain", 0},
                      ScreenCase{"LaptopAt150", {1920, 1080}, "1.5", 1.0, "dense", 0},
                      ScreenCase{"NetbookAt2TakesTheDenseSet", {2048, 1200}, "2", 0.825, "dense", 0},
                      ScreenCase{"NetbookAt125FallsToThePlainSet", {1280, 700}, "1.25", 0.775, "plain", 0},
                      ScreenCase{"TooSmallStopsAtTheFloor", {640, 400}, "1", 0.6, "plain", 1}),
    [](const ::testing::TestParamInfo<ScreenCase> &info) { return std::string(info.param.name); });

TEST(ScreenMoveTest, AWindowMovedToASmallerScreenTakesTheZoomThatFitsThere)
{
    ASSERT_TRUE(childMovesAndTells);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), offscreenScreens(dir, {QSize(1920, 1080), QSize(1024, 600)}));
    const testsupport::FreshRun run = testsupport::runChildEntry("moveAndTell", env);
    ASSERT_TRUE(run.finished && run.exitCode == 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("first=1.000 second=0.825 inside=1"))) << run.output.toStdString();
}

// A window with a painted picture and text, a framed box and a button in it, shown once.
QImage grabOfAWindow(bool fitToScreen)
{
    TForm form(nullptr);
    form.setClientSize(803, 713);
    form.setFitToScreen(fitToScreen);
    auto *image = new TImage(&form);
    image->setParent(&form);
    image->setBounds(13, 17, 40, 40);
    showRedOrBlue(image);
    auto *label = new TLabel(&form);
    label->setParent(&form);
    label->setBounds(70, 20, 0, 0);
    label->setCaption(QStringLiteral("Hall of fame"));
    auto *box = new TGroupBox(&form);
    box->setParent(&form);
    box->setBounds(648, 8, 145, 633);
    auto *button = new TButton(box);
    button->setParent(box);
    button->setBounds(20, 580, 81, 33);
    button->setCaption(QStringLiteral("Pause"));
    form.Show();
    if (!QTest::qWaitFor([&] { return form.firstFrameShown(); }))
        return {};
    return form.widget()->grab().toImage();
}

TEST(ZoomOneTest, AWindowThatFitsIsPixelForPixelWhatItIsWithoutTheFit)
{
    const QImage fitted = grabOfAWindow(true);
    ASSERT_EQ(fitted.size(), QSize(803, 713) * fitted.devicePixelRatio());
    EXPECT_EQ(fitted, grabOfAWindow(false));
}

// A window twice the screen's width: it fits at three quarters.
class ZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        // Wide enough that a zoom of 0.75 fits the screen with any frame up to 20 pixels, and 0.775 does not.
        form.setClientSize(int(free.width() / 0.765), 200);
        form.setFitToScreen(true);
        image = new TImage(&form);
        image->setParent(&form);
        image->setBounds(40, 40, 40, 40);
        showRedOrBlue(image);
        image->OnClick = [this](TObject *) { ++clicks; };
        image->setAccessibleRole(QAccessible::Button);
        image->setAccessibleName(QStringLiteral("Ball"));
        box = new TGroupBox(&form);
        box->setParent(&form);
        box->setBounds(200, 40, 200, 100);
        button = new TButton(box);
        button->setParent(box);
        button->setBounds(20, 20, 80, 32);
        button->setFont(TFont{QStringLiteral("DejaVu Sans"), 13, 0, Qt::black});
        button->setCaption(QStringLiteral("Go"));
        edit = new TEdit(&form);
        edit->setParent(&form);
        edit->setBounds(600, 40, 160, 32);
        edit->setFont(TFont{QStringLiteral("DejaVu Sans"), 21, 0, Qt::black});
        label = new TLabel(&form);
        label->setParent(&form);
        label->setFont(TFont{QStringLiteral("DejaVu Sans"), 24, 0, Qt::black});
        label->setBounds(40, 120, 0, 0);
        label->setCaption(QStringLiteral("Mirelo"));
        form.Show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return form.firstFrameShown(); }));
    }
    TForm form{nullptr};
    TImage *image = nullptr;
    TGroupBox *box = nullptr;
    TButton *button = nullptr;
    TEdit *edit = nullptr;
    TLabel *label = nullptr;
    int clicks = 0;
};

TEST_F(ZoomTest, BoxesAndFontsOfEveryKindScaleAlike)
{
    ASSERT_EQ(form.Zoom(), 0.75);
    EXPECT_EQ(form.widget()->size(), QSize(qRound(form.Width() * 0.75), 150));
    EXPECT_EQ(form.widget()->minimumSize(), form.widget()->maximumSize()) << "still not resizable";
    EXPECT_EQ(box->widget()->geometry(), QRect(150, 30, 150, 75));
    // Nested boxes scale within their parent: 20 of 200 is 15 of 150.
    EXPECT_EQ(button->widget()->geometry(), QRect(15, 15, 60, 24));
    EXPECT_EQ(button->widget()->font().pixelSize(), 10);
    // A box whose widget is made only when first shown, as the name box's is.
    EXPECT_EQ(edit->widget()->geometry(), QRect(450, 30, 120, 24));
    EXPECT_EQ(edit->widget()->font().pixelSize(), 16);
    // The design keeps its numbers: the game's arithmetic with boxes stays as it was.
    EXPECT_EQ(button->BoundsRect(), QRect(20, 20, 80, 32));
    // A box's size changed later is zoomed as well.
    button->setBounds(20, 20, 120, 40);
    EXPECT_EQ(button->widget()->geometry(), QRect(15, 15, 90, 30));
}

TEST_F(ZoomTest, PaintedControlsDrawTheirPicturesAndTextInTheirZoomedBox)
{
    const QImage shot = form.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The plain picture reduced: red across the zoomed box, white beside it.
    EXPECT_EQ(shot.pixelColor(30, 30), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(59, 59), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(61, 45), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(45, 61), QColor(Qt::white));
    // The label's ink lies within its zoomed box, and reaches near both of its ends: whole, not cut.
    const QRect text = form.zoomed(label->BoundsRect());
    QRect ink;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < 140; ++x)
            if (y > 70 && qGray(shot.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(text.adjusted(-1, -1, 1, 1).contains(ink)) << ink.x() << ',' << ink.y() << ' ' << ink.width() << 'x' << ink.height();
    EXPECT_GE(ink.width(), text.width() - 6);
}

TEST_F(ZoomTest, ClicksAndAccessibleBoxesFollowTheZoom)
{
    QWidget *window = form.widget();
    // Inside the zoomed box, but outside where the box would be unzoomed, and the reverse.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(32, 32));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(70, 70));
    EXPECT_EQ(clicks, 1) << "beyond the zoomed box";

    QAccessibleInterface *ball = nullptr;
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(QAccessible::Name) == QStringLiteral("Ball"))
            ball = root->child(i);
    ASSERT_NE(ball, nullptr);
    const QRect onScreen(window->mapToGlobal(QPoint(30, 30)), QSize(30, 30));
    EXPECT_EQ(ball->rect(), onScreen);
    EXPECT_EQ(root->childAt(onScreen.center().x(), onScreen.center().y()), ball);
}

// The same window laid out from the right: its boxes are mirrored first, then zoomed.
class MirroredZoomTest : public ZoomTest {
protected:
    void SetUp() override
    {
        form.setBiDiMode(bdRightToLeft);
        ZoomTest::SetUp();
    }
    // A box of the client area as the zoomed, mirrored window shows it.
    QRect onWindow(const QRect &box) const
    {
        return form.zoomed(QRect(form.Width() - box.x() - box.width(), box.y(), box.width(), box.height()));
    }
};

TEST_F(MirroredZoomTest, BoxesPicturesClicksAndAccessibleBoxesAreMirroredThenZoomed)
{
    ASSERT_EQ(form.Zoom(), 0.75);
    QWidget *window = form.widget();
    EXPECT_EQ(box->widget()->geometry(), onWindow({200, 40, 200, 100}));
    // Mirrored within the box: 20 from its right edge.
    EXPECT_EQ(button->widget()->geometry(), QRect(75, 15, 60, 24));
    EXPECT_EQ(edit->widget()->geometry(), onWindow({600, 40, 160, 32}));
    // The window's right edge is the zoomed width: the box that touches it, touches it still.
    EXPECT_EQ(onWindow({0, 0, 10, 10}).right() + 1, window->width());

    const QRect picture = onWindow({40, 40, 40, 40});
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.pixelColor(picture.topLeft()), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(picture.bottomRight()), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(picture.left() - 2, picture.center().y()), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(picture.right() + 2, picture.center().y()), QColor(Qt::white));
    const QRect caption = onWindow(label->BoundsRect());
    QRect ink;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = std::max(0, caption.left() - 20); x < window->width(); ++x)
            if (qGray(shot.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(caption.adjusted(-1, -1, 1, 1).contains(ink)) << ink.x() << ',' << ink.width() << " in " << caption.x() << ',' << caption.width();

    QTest::mouseClick(window, Qt::LeftButton, {}, picture.center());
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(window, Qt::LeftButton, {}, form.zoomed({40, 40, 40, 40}).center());
    EXPECT_EQ(clicks, 1) << "where the picture lies left to right";
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    QAccessibleInterface *ball = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(QAccessible::Name) == QStringLiteral("Ball"))
            ball = root->child(i);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->rect(), QRect(window->mapToGlobal(picture.topLeft()), picture.size()));
    EXPECT_EQ(root->childAt(ball->rect().center().x(), ball->rect().center().y()), ball);
}

} // namespace
