// The application object: title, main form, the message loop and the default error box.
#pragma once

#include "toolkit/TForm.h"

#include <QIcon>
#include <exception>
#include <functional>
#include <memory>

class QApplication;

class TApplication : public TComponent {
public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    void Initialize() {}
    QString Title() const { return m_title; }
    // Also the window class and the name the desktop shows for the program.
    void setTitle(const QString &title);
    void setIcon(const QIcon &icon);

    // Creates a form owned by the application; the first one becomes the main form.
    template <class Form>
    void CreateForm(Form *&reference)
    {
        reference = new Form(this);
        if (!m_mainForm)
            m_mainForm = reference;
    }
    TForm *MainForm() const { return m_mainForm; }

    // Shows the main form and processes messages until it closes; returns the exit code, 0.
    // SIGTERM, SIGINT and SIGHUP, from the application's construction on, close any error box
    // and the main form the way its own Close does, from the loop, and Run returns 0; one that
    // came before Run, or while the start-up's error box was open, returns 0 from Run at once.
    int Run();

    // Runs an event handler; an error that escapes it is shown in the error box and the program goes on.
    static void handleEvent(const std::function<void()> &handler);
    // Runs a handler and hands back what escaped it, for callers that show it later.
    static std::exception_ptr runHandler(const std::function<void()> &handler);
    // The default error box: the message with a period, the title as caption, an error icon and OK.
    static void showException(std::exception_ptr error);
    static QString errorBoxText(std::exception_ptr error);

    // Qt's own texts (a message box's button, a line edit's context menu, the names of keys that a
    // screen reader hears) may come from a catalogue loaded late: the loader given runs once, just
    // before the first of them is made.
    static void setQtTextsLoader(std::function<void()> loader);
    static void prepareQtTexts();

    // Lets tests see error boxes instead of waiting on them.
    using ErrorBoxHandler = std::function<void(const QString &caption, const QString &text)>;
    static void setErrorBoxHandler(ErrorBoxHandler handler);

private:
    class EndOnSignals;
    std::unique_ptr<QApplication> m_ownApp;
    // Declared after the QApplication, so that its notifier goes first.
    std::unique_ptr<EndOnSignals> m_endOnSignals;
    QString m_title;
    TForm *m_mainForm = nullptr;
};

// The program's one application object, while it exists.
extern TApplication *Application;
