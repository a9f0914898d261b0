// The timer control: the rules for writing a period, and real ticks. Checks on real time use
// lower bounds and counts; upper bounds come from the timer's own readings (the wait it has
// left), never from how fast the machine is.
#include <QtTest>

#include <chrono>
#include <thread>

#include "controls/timer.h"

using zq::Timer;

class TimerTest : public QObject {
  Q_OBJECT

 private slots:
  void periodWrites() {
    Timer timer(nullptr);
    timer.setPeriod(-5);
    QCOMPARE(timer.period(), 0);
    QVERIFY(!timer.running());

    QElapsedTimer clock;
    clock.start();
    timer.setPeriod(100);
    QVERIFY(timer.running());
    QTest::qWait(30);
    timer.setPeriod(100);  // same period: the rhythm is kept, the wait is not restarted
    // (A machine late past the period finds the tick overdue: no wait left.)
    QVERIFY2(timer.remainingMs() <= std::max<qint64>(100 - clock.elapsed(), 0) + 1,
             qPrintable(QString::number(timer.remainingMs())));

    timer.setPeriod(-1);
    QCOMPARE(timer.period(), 0);
    QVERIFY(!timer.running());
  }

  // The first tick comes one period after the write, and each later one a period after the
  // one before: read from the timer itself (the wait it has left) against a clock read at the
  // same moment, never from how fast the machine is. A slow handler does not push the rhythm.
  // Only a tick that came a whole period late or more (a busy machine) may start the rhythm
  // afresh: the next one then comes at most a period after it, never sooner than the old grid.
  void ticksKeepTheRhythm_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("handlerMs");
    QTest::newRow("the chaser's 100 ms") << 100 << 0;
    QTest::newRow("30 ms") << 30 << 0;
    QTest::newRow("50 ms, a handler that takes 30") << 50 << 30;
  }

  void ticksKeepTheRhythm() {
    QFETCH(int, period);
    QFETCH(int, handlerMs);
    QElapsedTimer clock;
    Timer timer(nullptr);
    // When the next tick is due, in ms after the write, with the uncertainty of the reading.
    const auto due = [&](qint64* slack) {
      const qint64 before = clock.elapsed();
      const int remaining = timer.remainingMs();
      const qint64 after = clock.elapsed();
      *slack = after - before + 1;  // whole ms on both sides
      return before + remaining;
    };
    QList<qint64> at;
    QStringList off;
    qint64 grid = period;  // when the tick now coming was due
    connect(&timer, &Timer::ticked, this, [&] {
      at << clock.elapsed();
      qint64 slack = 0;
      const qint64 next = due(&slack);
      const bool onGrid = std::abs(next - (grid + period)) <= slack;
      const bool afresh = at.last() >= grid + period && next >= grid + period - slack &&
                          next <= at.last() + period + slack;
      if (!onGrid && !afresh) {
        off << QString("tick %1 at %2: next due at %3, not %4")
                   .arg(at.size())
                   .arg(at.last())
                   .arg(next)
                   .arg(grid + period);
      }
      grid = onGrid ? grid + period : next;
      std::this_thread::sleep_for(std::chrono::milliseconds(handlerMs));
    });
    clock.start();
    timer.setPeriod(period);
    qint64 slack = 0;
    const qint64 first = due(&slack);
    QVERIFY2(std::abs(first - period) <= slack, qPrintable(QString::number(first)));
    QTRY_VERIFY_WITH_TIMEOUT(at.size() >= 8, 10000);
    timer.setPeriod(0);
    QVERIFY2(off.isEmpty(), qPrintable(off.join("; ")));
    for (qsizetype k = 0; k < at.size(); ++k) {
      QVERIFY2(at[k] >= (k + 1) * period, qPrintable(QString("tick %1 at %2").arg(k).arg(at[k])));
    }
  }

  // A different period restarts the countdown: the first tick comes one new period after the
  // write, not on the old rhythm.
  void differentPeriodRestarts() {
    QElapsedTimer clock;
    qint64 firstTickAt = -1;
    Timer timer(nullptr);
    connect(&timer, &Timer::ticked, this, [&] {
      if (firstTickAt < 0) {
        firstTickAt = clock.nsecsElapsed();
      }
    });
    timer.setPeriod(100);
    // Without an event loop: however late the machine, no tick of the old rhythm gets in.
    std::this_thread::sleep_for(std::chrono::milliseconds(70));
    clock.start();
    timer.setPeriod(120);
    QTRY_VERIFY_WITH_TIMEOUT(firstTickAt >= 0, 5000);
    QVERIFY2(firstTickAt >= 120'000'000, qPrintable(QString::number(firstTickAt)));
  }

  // A busy thread gets one tick when it is free, not one for every period it missed: the
  // ticks that follow keep a period apart (the missed ones would come at once), and the next
  // is due a period after the one it got, not at once.
  void ticksDoNotPileUp() {
    QElapsedTimer clock;
    QList<qint64> at;
    Timer timer(nullptr);
    connect(&timer, &Timer::ticked, this, [&] { at << clock.elapsed(); });
    clock.start();
    timer.setPeriod(100);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const qint64 checked = clock.elapsed();
    const int remaining = timer.remainingMs();
    QVERIFY(!at.isEmpty());
    for (qsizetype k = 1; k < at.size(); ++k) {
      QVERIFY2(at[k] - at[k - 1] >= 50,
               qPrintable(QString("ticks at %1 and %2").arg(at[k - 1]).arg(at[k])));
    }
    QVERIFY2(
        remaining <= 100 && (remaining > 0 || checked - at.last() >= 99),
        qPrintable(
            QString("%1 ms left, %2 ms after the tick").arg(remaining).arg(checked - at.last())));
  }

  void zeroStopsAndEachTimerIsItsOwn() {
    Timer running(nullptr);
    Timer idle(nullptr);
    running.setPeriod(20);
    QTRY_VERIFY_WITH_TIMEOUT(running.ticks() >= 3, 5000);
    running.setPeriod(0);
    const std::uint64_t stoppedAt = running.ticks();
    QTest::qWait(150);
    QCOMPARE(running.ticks(), stoppedAt);
    QCOMPARE(idle.ticks(), std::uint64_t{0});
  }

  // The thread sleeps between ticks: the timer wakes about once a tick, whichever timer it is
  // built on (every timer event for it or anything it owns is counted). A wait rounded down
  // keeps the ticks on time but wakes the thread thousands of times for 20 ticks.
  void wakesOncePerTick() {
    struct WakeCounter : QObject {
      QObject* timer = nullptr;
      int wakes = 0;
      bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Timer &&
            (receiver == timer || (receiver != nullptr && receiver->parent() == timer))) {
          ++wakes;
        }
        return false;
      }
    } counter;
    Timer timer(nullptr);
    counter.timer = &timer;
    QCoreApplication::instance()->installEventFilter(&counter);
    timer.setPeriod(50);
    QTRY_VERIFY_WITH_TIMEOUT(timer.ticks() >= 20, 20000);
    timer.setPeriod(0);
    QCoreApplication::instance()->removeEventFilter(&counter);
    const auto ticks = int(timer.ticks());
    QVERIFY2(counter.wakes <= 2 * ticks,
             qPrintable(QString("%1 wakes for %2 ticks").arg(counter.wakes).arg(ticks)));
  }

  void handlerRunsOnEveryTick() {
    static int calls = 0;
    calls = 0;
    Timer timer(nullptr);
    connect(&timer, &Timer::ticked, this, [] { ++calls; });
    timer.setPeriod(10);
    QTRY_VERIFY_WITH_TIMEOUT(timer.ticks() >= 3, 5000);
    timer.setPeriod(0);
    QCOMPARE(std::uint64_t(calls), timer.ticks());
  }
};

QTEST_GUILESS_MAIN(TimerTest)
#include "test_timer.moc"
