// A periodic timer whose ticks arrive as events of the UI thread.
#pragma once

#include "toolkit/TComponent.h"

#include <QTimer>

#include <vector>

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent *Owner);
    ~TTimer() override;

    int Interval() const { return m_interval; }
    void setInterval(int interval);
    bool Enabled() const { return m_enabled; }
    // Enabling a running timer keeps its rhythm; a stopped one first ticks a full interval later.
    void setEnabled(bool enabled);

    TNotifyEvent OnTimer;
    // Milliseconds until the next tick, -1 while stopped.
    int remainingTime() const;

    // A clock that a test moves on by hand, so that what the clock does is no race with the test.
    // Timers made while one lives run on it and not on the wall clock: they tick only in advance,
    // each when its interval has passed on this clock. It must outlive those timers.
    class ManualClock {
    public:
        ManualClock();
        ~ManualClock();
        ManualClock(const ManualClock &) = delete;
        ManualClock &operator=(const ManualClock &) = delete;
        // Moves the clock on by milliseconds, ticking every timer due meanwhile in the order due.
        void advance(int milliseconds);

    private:
        friend class TTimer;
        qint64 m_now = 0;
        std::vector<TTimer *> m_timers;
    };

private:
    void update();
    void tick();

    QTimer m_timer;
    int m_interval = 1000;
    bool m_enabled = true;
    ManualClock *m_clock = nullptr;
    qint64 m_due = -1; // on m_clock; -1 while stopped
};
