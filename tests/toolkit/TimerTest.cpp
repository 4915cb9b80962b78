// Timers: enabling a running one keeps its rhythm, a stopped one waits a full interval.
#include "toolkit/TTimer.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(TimerTest, EnablingARunningTimerDoesNotRestartIt)
{
    TTimer timer(nullptr);
    timer.setInterval(10000);
    ASSERT_TRUE(timer.Enabled());
    QTest::qWait(300);
    const int before = timer.remainingTime();
    timer.setEnabled(true);
    EXPECT_LE(timer.remainingTime(), before);
    EXPECT_LT(timer.remainingTime(), 9800);
}

TEST(TimerTest, AStoppedTimerFirstTicksAFullIntervalAfterItIsEnabled)
{
    TTimer timer(nullptr);
    timer.setInterval(10000);
    QTest::qWait(300);
    timer.setEnabled(false);
    EXPECT_EQ(timer.remainingTime(), -1);
    timer.setEnabled(true);
    EXPECT_GT(timer.remainingTime(), 9900);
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
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 5000);
    EXPECT_TRUE(onUiThread);
    timer.setEnabled(false);
    const int stoppedAt = ticks;
    QTest::qWait(100);
    EXPECT_EQ(ticks, stoppedAt);
}

} // namespace
