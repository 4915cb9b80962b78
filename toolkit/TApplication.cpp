// The application object and the error box that every event handler's escaping error ends in.
#include "toolkit/TApplication.h"

#include "errors/Exception.h"

#include <QApplication>
#include <QMessageBox>
#include <fontconfig/fontconfig.h>
#include <thread>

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

} // namespace

TApplication::TApplication(int &argc, char **argv) : TComponent(nullptr)
{
    if (!QApplication::instance()) {
        // Reading fontconfig's configuration takes about as long as Qt's own start: do both at once.
        std::thread fontSetUp([] { FcInit(); });
        m_ownApp = std::make_unique<QApplication>(argc, argv);
        fontSetUp.join();
    }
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
    if (!m_mainForm)
        return 0;
    m_mainForm->Show();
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
        message = QStringLiteral("Unknown error");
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
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, owner);
    box.exec();
}

void TApplication::setErrorBoxHandler(ErrorBoxHandler handler)
{
    errorBoxHandler() = std::move(handler);
}
