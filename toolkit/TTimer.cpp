// Timers run only while enabled with a positive interval; a tick runs OnTimer as an event handler.
#include "toolkit/TTimer.h"

#include "toolkit/TApplication.h"

namespace {
// The clock that timers made now run on; null: the wall clock.
TTimer::ManualClock *manualClock = nullptr;
}

TTimer::TTimer(TComponent *Owner) : TComponent(Owner), m_clock(manualClock)
{
    if (m_clock)
        m_clock->m_timers.push_back(this);
    // A coarse timer may drift by 5 %, and a timer's rhythm may be what its user plays to.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    update();
}

TTimer::~TTimer()
{
    if (m_clock)
        std::erase(m_clock->m_timers, this);
}

void TTimer::setInterval(int interval)
{
    if (interval == m_interval)
        return;
    m_interval = interval;
    m_timer.stop();
    m_due = -1;
    update();
}

void TTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    update();
}

int TTimer::remainingTime() const
{
    if (m_clock)
        return m_due < 0 ? -1 : int(m_due - m_clock->m_now);
    return m_timer.remainingTime();
}

void TTimer::update()
{
    const bool run = m_enabled && m_interval > 0;
    if (m_clock) {
        if (!run)
            m_due = -1;
        else if (m_due < 0)
            m_due = m_clock->m_now + m_interval;
    } else if (!run) {
        m_timer.stop();
    } else if (!m_timer.isActive()) {
        m_timer.start(m_interval);
    }
}

void TTimer::tick()
{
    if (OnTimer)
        TApplication::handleEvent([this] { OnTimer(this); });
}

TTimer::ManualClock::ManualClock()
{
    manualClock = this;
}

TTimer::ManualClock::~ManualClock()
{
    manualClock = nullptr;
    // Timers left behind stop for good rather than reach for a clock that is gone.
    for (TTimer *timer : m_timers) {
        timer->m_clock = nullptr;
        timer->m_due = -1;
        timer->m_enabled = false;
    }
}

void TTimer::ManualClock::advance(int milliseconds)
{
    const qint64 until = m_now + milliseconds;
    for (;;) {
        // A tick may stop, start or destroy timers: the next one due is looked for afresh each time.
        TTimer *next = nullptr;
        for (TTimer *timer : m_timers)
            if (timer->m_due >= 0 && timer->m_due <= until && (!next || timer->m_due < next->m_due))
                next = timer;
        if (!next)
            break;
        m_now = next->m_due;
        next->m_due += next->m_interval;
        next->tick();
    }
    m_now = until;
}
