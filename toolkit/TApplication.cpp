// The application object and the error box that every event handler's escaping error ends in.
#include "toolkit/TApplication.h"

#include "errors/Exception.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPixmapCache>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

TApplication *Application = nullptr;

namespace {

TApplication::ErrorBoxHandler &errorBoxHandler()
{
    static TApplication::ErrorBoxHandler handler;
    return handler;
}

QString applicationTitle()
{
    return Application ? Application->Title() : QCoreApplication::applicationName();
}

// The write end of the pipe that carries a termination signal into the message loop, and the
// request itself for the start-up, before any loop runs.
volatile sig_atomic_t signalPipeWriteEnd = -1;
volatile sig_atomic_t endRequested = 0;

void forwardSignal(int)
{
    const int saved = errno;
    endRequested = 1;
    const char byte = 1;
    if (::write(signalPipeWriteEnd, &byte, 1) < 0) {
        // A full pipe already holds a request.
    }
    errno = saved;
}

// Closes every modal box: an open one would hold its own loop, and the program, until someone clicks OK.
void closeModalBoxes()
{
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
}

} // namespace

// A request to end the program (logout, kill, Ctrl+C), caught from the application's construction
// on: the handler only notes it and writes to a pipe, and whichever loop runs, the main one or an
// error box's, reads the pipe and ends the program from there.
class TApplication::EndOnSignals {
public:
    EndOnSignals()
    {
        if (::pipe2(m_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        endRequested = 0;
        signalPipeWriteEnd = m_pipe[1];
        struct sigaction action = {};
        action.sa_handler = forwardSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (size_t i = 0; i < kSignals.size(); ++i) {
            ::sigaction(kSignals[i], nullptr, &m_previous[i]);
            // A signal ignored when the program started (nohup, a background job) stays ignored.
            if (m_previous[i].sa_handler != SIG_IGN)
                ::sigaction(kSignals[i], &action, nullptr);
        }
        m_caught = true;
    }
    ~EndOnSignals()
    {
        if (!m_caught)
            return;
        for (size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &m_previous[i], nullptr);
        signalPipeWriteEnd = -1;
        m_notifier.reset();
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }
    EndOnSignals(const EndOnSignals &) = delete;
    EndOnSignals &operator=(const EndOnSignals &) = delete;

    // From here on the loops read the pipe; a request that came before waits there for the first.
    void watch(const std::function<void()> &onRequest)
    {
        if (!m_caught)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this, onRequest] {
            char buffer[16];
            while (::read(m_pipe[0], buffer, sizeof buffer) > 0) {
            }
            onRequest();
        });
    }

    static bool requested() { return endRequested != 0; }

private:
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
    std::array<int, 2> m_pipe{-1, -1};
    std::array<struct sigaction, 3> m_previous{};
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_caught = false;
};

TApplication::TApplication(int &argc, char **argv) : TComponent(nullptr)
{
    // Caught before the display opens, which can take a while, so that no moment of the start-up
    // ends in the signal's own death.
    m_endOnSignals = std::make_unique<EndOnSignals>();
    if (!QApplication::instance())
        m_ownApp = std::make_unique<QApplication>(argc, argv);
    // Qt's style would keep each button's bevel as first drawn (10 kB, 40 kB on a screen of twice
    // the density) for the whole game; drawn again at each paint, it costs a moment, not memory.
    QPixmapCache::setCacheLimit(0);
    m_endOnSignals->watch([this] {
        closeModalBoxes();
        if (m_mainForm)
            m_mainForm->Close();
        // Ends the main loop; before there is one, Run sees the request.
        QCoreApplication::quit();
    });
    Application = this;
}

TApplication::~TApplication()
{
    destroyComponents();
    if (Application == this)
        Application = nullptr;
}

void TApplication::setTitle(const QString &title)
{
    m_title = title;
    QCoreApplication::setApplicationName(title);
}

void TApplication::setIcon(const QIcon &icon)
{
    QApplication::setWindowIcon(icon);
}

int TApplication::Run()
{
    // A request that came during the start-up, or while its error box was open, ends the program
    // here: the quit it asked for came before the main loop existed.
    if (!m_mainForm || EndOnSignals::requested())
        return 0;
    m_mainForm->Show();
    if (!EndOnSignals::requested())
        QApplication::exec();
    return 0;
}

std::exception_ptr TApplication::runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void TApplication::handleEvent(const std::function<void()> &handler)
{
    // Qt must never see an exception cross its event loop.
    if (std::exception_ptr error = runHandler(handler))
        showException(error);
}

QString TApplication::errorBoxText(std::exception_ptr error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const Exception &e) {
        message = e.Message;
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        //: The error box's text for a failure that carries no message.
        message = QCoreApplication::translate("TApplication", "Unknown error");
    }
    if (!message.endsWith(QLatin1Char('.')))
        message += QLatin1Char('.');
    return message;
}

void TApplication::showException(std::exception_ptr error)
{
    const QString text = errorBoxText(error);
    if (errorBoxHandler()) {
        errorBoxHandler()(applicationTitle(), text);
        return;
    }
    QWidget *owner = Application && Application->MainForm() ? Application->MainForm()->widget() : nullptr;
    prepareQtTexts();
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, owner);
    box.exec();
}

namespace {

std::function<void()> &qtTextsLoader()
{
    static std::function<void()> loader;
    return loader;
}

} // namespace

void TApplication::setQtTextsLoader(std::function<void()> loader)
{
    qtTextsLoader() = std::move(loader);
}

void TApplication::prepareQtTexts()
{
    if (const std::function<void()> loader = std::exchange(qtTextsLoader(), {}))
        loader();
}

void TApplication::setErrorBoxHandler(ErrorBoxHandler handler)
{
    errorBoxHandler() = std::move(handler);
}
