// Timers run only while enabled with a positive interval; a tick runs OnTimer as an event handler.
#include "toolkit/TTimer.h"

#include "toolkit/TApplication.h"

TTimer::TTimer(TComponent *Owner) : TComponent(Owner)
{
    // A coarse timer may drift by 5 %, and a timer's rhythm may be what its user plays to.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (OnTimer)
            TApplication::handleEvent([this] { OnTimer(this); });
    });
    update();
}

void TTimer::setInterval(int interval)
{
    if (interval == m_interval)
        return;
    m_interval = interval;
    m_timer.stop();
    update();
}

void TTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    update();
}

void TTimer::update()
{
    const bool run = m_enabled && m_interval > 0;
    if (!run)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start(m_interval);
}
