// Defers the launcher sizes of the icon until the window has painted, so they cost the first frame nothing.
#include "ui/ProgramIcon.h"

#include "assets/Pictures.h"
#include "toolkit/TApplication.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so the frame reaches the screen before the icon is converted and sent.
            QMetaObject::invokeMethod(
                qApp, [] { Application->setIcon(assets::programIcon(true)); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void setProgramIcon(QWidget *window)
{
    Application->setIcon(assets::programIcon(false));
    if (window)
        new AfterFirstPaint(window);
}

} // namespace ui
