// Timers: enabling a running one keeps its rhythm, a stopped one waits a full interval.
#include "toolkit/TTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// QTRY_* report to Qt's own test runner, which GoogleTest never hears from; these waits are
// asserted here instead. The deadlines guard against a hang and measure nothing.
TEST(TimerTest, EnablingARunningTimerDoesNotRestartIt)
{
    TTimer timer(nullptr);
    timer.setInterval(10000);
    ASSERT_TRUE(timer.Enabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer.remainingTime() < 9800; }, 5000));
    const int before = timer.remainingTime();
    timer.setEnabled(true);
    EXPECT_LE(timer.remainingTime(), before);
    EXPECT_LT(timer.remainingTime(), 9800);
}

TEST(TimerTest, AStoppedTimerFirstTicksAFullIntervalAfterItIsEnabled)
{
    TTimer timer(nullptr);
    timer.setInterval(10000);
    // Far enough into the interval that carrying on with it would show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer.remainingTime() < 9700; }, 5000));
    timer.setEnabled(false);
    EXPECT_EQ(timer.remainingTime(), -1);
    // A full interval less what passed since it was enabled; carrying on would leave under 9700,
    // which this tells apart unless the machine stalls the test for 300 ms in between.
    QElapsedTimer sinceEnabled;
    sinceEnabled.start();
    timer.setEnabled(true);
    const int left = timer.remainingTime();
    EXPECT_GE(left, 10000 - sinceEnabled.elapsed() - 1);
}

TEST(TimerTest, TicksArriveOnTheUiThreadUntilStopped)
{
    TTimer timer(nullptr);
    int ticks = 0;
    bool onUiThread = true;
    timer.OnTimer = [&](TObject *sender) {
        EXPECT_EQ(sender, &timer);
        onUiThread = onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        ++ticks;
    };
    timer.setInterval(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    EXPECT_TRUE(onUiThread);
    timer.setEnabled(false);
    const int stoppedAt = ticks;
    EXPECT_EQ(timer.remainingTime(), -1);
    // Two intervals of a clock started after the stop: a tick still due would have come before.
    QTimer later;
    later.setInterval(20);
    QSignalSpy beats(&later, &QTimer::timeout);
    later.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return beats.size() >= 2; }, 5000));
    EXPECT_EQ(ticks, stoppedAt);
}

// The clock that tests move by hand keeps the wall clock's rules, which the window's tests rely on.
TEST(TimerTest, OnAManualClockTicksComeEachIntervalAndKeepTheRhythmRules)
{
    TTimer::ManualClock clock;
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject *) { ++ticks; };
    timer.setInterval(700);
    clock.advance(699);
    EXPECT_EQ(ticks, 0);
    clock.advance(1);
    EXPECT_EQ(ticks, 1);
    clock.advance(1400);
    EXPECT_EQ(ticks, 3);
    clock.advance(300);
    timer.setEnabled(true);
    EXPECT_EQ(timer.remainingTime(), 400); // a running timer keeps its rhythm
    timer.setEnabled(false);
    clock.advance(5000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(timer.remainingTime(), -1);
    timer.setEnabled(true);
    EXPECT_EQ(timer.remainingTime(), 700); // a stopped one waits a full interval
}

} // namespace
