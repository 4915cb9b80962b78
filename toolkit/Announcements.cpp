// Messages said to a screen reader on behalf of a window: Qt's announcement from 6.8, a notification before.
#include "toolkit/Accessibility.h"

#include "toolkit/TForm.h"
#include "toolkit/TGraphicControl.h"

#include <utility>

namespace {

AnnouncementHandler &announcementHandler()
{
    static AnnouncementHandler handler;
    return handler;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before Qt 6.8 there is no announcement event: a notification of the window carries the message.
class Announcer : public TGraphicControl {
public:
    explicit Announcer(TForm *window) : TGraphicControl(window)
    {
        setAccessibleRole(QAccessible::Notification);
        setEnabled(false);
        setVisible(false);
        setParent(window);
    }
    void say(const QString &message)
    {
        // Hidden and shown again with each message: screen readers speak a notification as it shows.
        setVisible(false);
        m_message = message;
        announceNameChange(this);
        setVisible(true);
    }
    void Paint(QPainter &) override {}
    QString AccessibleText() const override { return m_message; }

private:
    QString m_message;
};
#endif

} // namespace

void announce(TForm *window, const QString &message)
{
    if (announcementHandler()) {
        announcementHandler()(window, message);
        return;
    }
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window->clientWidget(), message);
    QAccessible::updateAccessibility(&event);
#else
    // The window keeps its announcer, made with the first message and deleted with the window.
    if (!window->m_announcer)
        window->m_announcer = new Announcer(window);
    static_cast<Announcer *>(window->m_announcer)->say(message);
#endif
}

void setAnnouncementHandler(AnnouncementHandler handler)
{
    announcementHandler() = std::move(handler);
}
