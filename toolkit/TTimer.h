// A periodic timer whose ticks arrive as events of the UI thread.
#pragma once

#include "toolkit/TComponent.h"

#include <QTimer>

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent *Owner);

    int Interval() const { return m_interval; }
    void setInterval(int interval);
    bool Enabled() const { return m_enabled; }
    // Enabling a running timer keeps its rhythm; a stopped one first ticks a full interval later.
    void setEnabled(bool enabled);

    TNotifyEvent OnTimer;
    // Milliseconds until the next tick, -1 while stopped.
    int remainingTime() const { return m_timer.remainingTime(); }

private:
    void update();

    QTimer m_timer;
    int m_interval = 1000;
    bool m_enabled = true;
};
