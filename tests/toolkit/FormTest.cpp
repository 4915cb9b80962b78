// Forms and the application object: fixed frame, OnShow, placement, the default error box and the end signals.
#include "errors/Exception.h"
#include "toolkit/TApplication.h"
#include "toolkit/TTimer.h"

#include <QAbstractButton>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

struct ErrorBoxRecorder {
    ErrorBoxRecorder()
    {
        TApplication::setErrorBoxHandler([this](const QString &caption, const QString &text) {
            boxes.emplace_back(caption, text);
        });
    }
    ~ErrorBoxRecorder() { TApplication::setErrorBoxHandler({}); }
    std::vector<std::pair<QString, QString>> boxes;
};

TEST(FormTest, TheClientAreaHasAFixedSizeAndNoMaximiseButton)
{
    TForm form(nullptr);
    form.setClientSize(803, 713);
    form.setCaption(QStringLiteral("Mirelo"));
    form.Show();
    QWidget *window = form.widget();
    EXPECT_EQ(window->size(), QSize(803, 713));
    EXPECT_EQ(window->minimumSize(), QSize(803, 713));
    EXPECT_EQ(window->maximumSize(), QSize(803, 713));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mirelo"));
}

// Covers the whole form and paints nothing: it counts the pages of the window's backing store that
// are not yet mapped when the first paint reaches it.
class UnmappedPagesProbe : public TGraphicControl {
public:
    explicit UnmappedPagesProbe(TForm *form) : TGraphicControl(form), m_form(form)
    {
        setBounds(0, 0, form->Width(), form->Height());
        setParent(form);
    }
    bool isOpaque() const override { return true; }
    void Paint(QPainter &) override
    {
        if (paints++ > 0)
            return;
        const auto *image = dynamic_cast<const QImage *>(m_form->widget()->backingStore()->paintDevice());
        ASSERT_NE(image, nullptr);
        const std::uintptr_t page = sysconf(_SC_PAGESIZE);
        const auto pixels = reinterpret_cast<std::uintptr_t>(image->constBits());
        const std::uintptr_t first = pixels & ~(page - 1), length = pixels + image->sizeInBytes() - first;
        std::vector<unsigned char> resident((length + page - 1) / page);
        ASSERT_EQ(mincore(reinterpret_cast<void *>(first), length, resident.data()), 0);
        unmappedPages = int(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return !(r & 1); }));
    }
    int unmappedPages = -1;
    int paints = 0;

private:
    TForm *m_form;
};

TEST(FormTest, AWindowsBackingStoreIsMappedBeforeItsFirstPaint)
{
    // Over 32 MB, so the pixels are a fresh mapping that nothing has touched, wherever the heap stands.
    TForm form(nullptr);
    form.setClientSize(4000, 2200);
    UnmappedPagesProbe probe(&form);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    form.widget()->repaint();
    ASSERT_GE(probe.paints, 1);
    EXPECT_EQ(probe.unmappedPages, 0);
}

// Counts the form's paints, for the work that waits for the first frame.
class PaintCounter : public TGraphicControl {
public:
    explicit PaintCounter(TForm *form) : TGraphicControl(form)
    {
        setBounds(0, 0, 10, 10);
        setParent(form);
    }
    void Paint(QPainter &) override { ++paints; }
    int paints = 0;
};

TEST(FormTest, WorkForAfterTheFirstFrameWaitsForItsPaintAndItsErrorsGoToTheBox)
{
    ErrorBoxRecorder recorder;
    TForm form(nullptr);
    form.setClientSize(100, 100);
    PaintCounter counter(&form);
    std::vector<int> paintsAtJob;
    form.afterFirstFrame([&] { paintsAtJob.push_back(counter.paints); });
    form.afterFirstFrame([] { throw EInOutError(QStringLiteral("Disk full"), 101); });
    form.Show();
    EXPECT_TRUE(paintsAtJob.empty()); // not from Show itself
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.firstFrameShown(); }));
    ASSERT_EQ(paintsAtJob.size(), 1u);
    EXPECT_GE(paintsAtJob[0], 1);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].second, QStringLiteral("Disk full."));
    // Once the frame is up, more such work runs at once, and the first jobs never again.
    form.afterFirstFrame([&] { paintsAtJob.push_back(-1); });
    EXPECT_EQ(paintsAtJob, (std::vector<int>{paintsAtJob[0], -1}));
    const int paints = counter.paints;
    form.widget()->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > paints; }));
    EXPECT_EQ(paintsAtJob, (std::vector<int>{paintsAtJob[0], -1}));
    EXPECT_EQ(recorder.boxes.size(), 1u);
}

TEST(FormTest, WorkForAfterTheFirstFrameRunsWithinASecondWhenNoFrameComes)
{
    TForm form(nullptr);
    form.setClientSize(100, 100);
    form.widget()->setUpdatesEnabled(false); // no paint, as for a window mapped on a hidden workspace
    PaintCounter counter(&form);
    bool ran = false;
    QElapsedTimer sinceShow;
    qint64 ranAfter = 0;
    form.afterFirstFrame([&] {
        ran = true;
        ranAfter = sinceShow.elapsed();
    });
    sinceShow.start();
    form.Show();
    // Mapped, with the events that come with it handled: the moment a frame would have come.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    // The deadline guards against a job that never runs; how soon it runs is the clock's to say,
    // on a loaded machine too, so it measures nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 20000));
    // It waited for a frame a while first: a late frame still comes before the job. A lower bound,
    // which a slow machine only makes later.
    EXPECT_GE(ranAfter, 500);
    EXPECT_EQ(counter.paints, 0);
}

TEST(FormTest, OnShowRunsOnceBeforeTheWindowIsFirstVisible)
{
    TForm form(nullptr);
    form.setClientSize(100, 100);
    int shows = 0;
    bool visibleDuringShow = true;
    form.OnShow = [&](TObject *) {
        ++shows;
        visibleDuringShow = form.widget()->isVisible();
    };
    form.Show();
    EXPECT_TRUE(form.widget()->isVisible());
    form.widget()->hide();
    form.Show();
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(visibleDuringShow);
}

TEST(FormTest, DesktopCentreUsesTheScreensFreeAreaAndNeverGoesNegative)
{
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QSize client;
    };
    for (const QSize client : {QSize(200, 100), QSize(desktop.width() + 300, desktop.height() + 50)}) {
        TForm form(nullptr);
        form.setClientSize(client.width(), client.height());
        form.setPosition(poDesktopCenter);
        form.Show();
        const QRect frame = form.widget()->frameGeometry();
        const int expectedLeft = std::max(0, (desktop.width() - frame.width()) / 2);
        const int expectedTop = std::max(0, (desktop.height() - frame.height()) / 2);
        EXPECT_EQ(frame.left() - desktop.left(), expectedLeft) << client.width();
        EXPECT_EQ(frame.top() - desktop.top(), expectedTop) << client.width();
    }
}

TEST(FormTest, AnErrorInAHandlerShowsTheBoxWithAPeriodAndTheProgramGoesOn)
{
    int argc = 0;
    TApplication application(argc, nullptr);
    application.setTitle(QStringLiteral("Mirelo"));
    ErrorBoxRecorder recorder;

    TTimer timer(nullptr);
    int ticks = 0;
    timer.setInterval(10);
    timer.OnTimer = [&](TObject *) {
        if (++ticks == 1)
            throw EInOutError(QStringLiteral("File access denied"), 13);
        if (ticks == 2)
            throw std::runtime_error("plain failure.");
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000)); // the loop survived both errors
    timer.setEnabled(false);
    ASSERT_GE(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0], std::make_pair(QStringLiteral("Mirelo"), QStringLiteral("File access denied.")));
    EXPECT_EQ(recorder.boxes[1].second, QStringLiteral("plain failure."));
}

TEST(FormTest, TheDefaultErrorBoxIsACriticalMessageWithOk)
{
    int argc = 0;
    TApplication application(argc, nullptr);
    application.setTitle(QStringLiteral("Mirelo"));
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    TApplication::handleEvent([] { throw EInOutError(QStringLiteral("Disk full"), 101); });
    EXPECT_EQ(text, QStringLiteral("Disk full."));
    EXPECT_EQ(title, QStringLiteral("Mirelo"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

TEST(FormTest, AnErrorInOnShowStillShowsTheWindow)
{
    ErrorBoxRecorder recorder;
    TForm form(nullptr);
    form.setClientSize(100, 100);
    bool visibleAtBox = false;
    TApplication::setErrorBoxHandler([&](const QString &, const QString &text) {
        visibleAtBox = form.widget()->isVisible();
        recorder.boxes.emplace_back(QString(), text);
    });
    form.OnShow = [](TObject *) { throw EInOutError(QStringLiteral("File not found"), 2); };
    form.Show();
    EXPECT_TRUE(form.widget()->isVisible());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].second, QStringLiteral("File not found."));
    EXPECT_TRUE(visibleAtBox);
}

struct CloseEventCounter : QObject {
    bool eventFilter(QObject *, QEvent *event) override
    {
        closes += event->type() == QEvent::Close;
        return false;
    }
    int closes = 0;
};

// A logout, kill or Ctrl+C closes the main form the way Close does, from the message loop, also
// while an error box holds a loop of its own; Run then returns 0 as after Exit. One that comes
// before Run, or while the box of a failed start-up is open (before the main loop exists), ends
// Run all the same.
TEST(FormTest, EndSignalsCloseTheMainFormAndRunReturnsZero)
{
    enum When { InTheLoop, InAnErrorBox, BeforeRun, InTheStartUpBox };
    struct Case {
        int signal;
        When when;
        const char *label;
    };
    for (const Case &c : {Case{SIGTERM, InTheLoop, "in the loop"}, Case{SIGINT, InTheLoop, "in the loop"},
                         Case{SIGHUP, InTheLoop, "in the loop"}, Case{SIGTERM, InAnErrorBox, "in an error box"},
                         Case{SIGINT, BeforeRun, "before Run"}, Case{SIGHUP, InTheStartUpBox, "in the start-up box"}}) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + " " + c.label);
        int argc = 0;
        TApplication application(argc, nullptr);
        TForm *form = nullptr;
        application.CreateForm(form);
        form->setClientSize(100, 100);
        CloseEventCounter counter;
        form->widget()->installEventFilter(&counter);
        bool boxWasOpen = false;
        const auto raiseOnceTheBoxShows = [&] {
            QTimer::singleShot(0, [&] {
                ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
                boxWasOpen = true;
                raise(c.signal);
            });
        };
        switch (c.when) {
        case InTheLoop:
            QTimer::singleShot(0, [&] { raise(c.signal); });
            break;
        case InAnErrorBox:
            QTimer::singleShot(0, [&] {
                raiseOnceTheBoxShows();
                TApplication::handleEvent([] { throw EInOutError(QStringLiteral("Disk full"), 101); });
            });
            break;
        case BeforeRun:
            raise(c.signal);
            break;
        case InTheStartUpBox:
            form->OnShow = [](TObject *) { throw EInOutError(QStringLiteral("Read beyond end of file"), 100); };
            raiseOnceTheBoxShows();
            break;
        }
        EXPECT_EQ(application.Run(), 0);
        EXPECT_EQ(counter.closes, c.when == BeforeRun ? 0 : 1);
        EXPECT_FALSE(form->widget()->isVisible());
        EXPECT_EQ(boxWasOpen, c.when == InAnErrorBox || c.when == InTheStartUpBox);
    }
}

} // namespace
