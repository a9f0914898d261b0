// The end-to-end tests' judge of a running ring, on rings made up here: what a late machine
// does to the looks (a held-up watcher, a compositor that shows a state too long, a stale
// frame, a program whose ticks come late) passes; every fault of the program fails.
#include <QtTest>

#include <functional>

#include "support/ring_watch.h"

using namespace zq::testing;

namespace {

// A program's ring: the gap's positions (as shown) over time, a change at each given moment.
struct Ring {
  QList<double> at;    // when each state began (ms), ascending
  QStringList hidden;  // the state from then on
  QString shownAt(double t) const {
    qsizetype i = std::upper_bound(at.begin(), at.end(), t) - at.begin() - 1;
    return hidden[std::max<qsizetype>(i, 0)];  // before it began: its first state
  }
};

// A correct program: the gap at 1 from 0 ms, one place clockwise every 100 ms (ticks late by
// `late(n)` ms), for `ms`; `step` says how the gap moves from one position to the next.
Ring program(double ms, std::function<QString(int tick, int gap)> step = {},
             std::function<double(int tick)> late = {}) {
  Ring ring;
  int gap = 1;
  for (int tick = 0; tick * kStepMs < ms; ++tick) {
    ring.at << tick * kStepMs + (late ? late(tick) : 0);
    const QString shown = step ? step(tick, gap) : QString::number(gap);
    ring.hidden << shown;
    bool single = false;
    const int next = shown.section(',', -1).toInt(&single);
    gap = (single ? next : gap) % 8 + 1;
  }
  return ring;
}

// Looks every 2 ms for `ms`, each answered 1 ms after it left, at what `ring` showed `delay(t)`
// ms before; the watcher is held up where `held(t)` says (ms lost before the look at t).
QList<RingLook> watch(const Ring& ring, double ms, std::function<double(double t)> delay = {},
                      std::function<double(double t)> held = {}) {
  QList<RingLook> looks;
  for (double t = 0; t < ms; t += 2) {
    if (held) {
      t += held(t);
    }
    looks << RingLook{t, t + 1, ring.shownAt(t + 0.5 - (delay ? delay(t) : 0))};
  }
  return looks;
}

// Every tick one place clockwise, but from `from` the gap moves by `by` (a fault).
std::function<QString(int, int)> movingBy(int by, int from = 0) {
  return [by, from](int tick, int gap) {
    return QString::number(tick <= from ? gap : ((gap - 2 + by + 8) % 8) + 1);
  };
}

}  // namespace

class RingWatchTest : public QObject {
  Q_OBJECT

 private slots:
  void lateness_data() {
    QTest::addColumn<Ring>("ring");
    QTest::addColumn<std::function<double(double)>>("delay");
    QTest::addColumn<std::function<double(double)>>("held");
    const std::function<double(double)> none;
    const Ring right = program(20000);
    QTest::newRow("prompt") << right << none << none;
    QTest::newRow("the watcher held up 300 ms")
        << right << none
        << std::function<double(double)>([](double t) { return t == 5000 ? 300 : 0; });
    // A compositor that shows nothing new from 5,050 ms to 5,450 ms, then the current state:
    // four places on at once.
    QTest::newRow("the desktop held up 400 ms")
        << right << std::function<double(double)>([](double t) {
             return t >= 5050 && t < 5450 ? t - 5050 : 0;
           })
        << none;
    QTest::newRow("the desktop held up 650 ms")
        << right << std::function<double(double)>([](double t) {
             return t >= 5050 && t < 5700 ? t - 5050 : 0;
           })
        << none;
    // A stale frame: for 30 ms the state of 130 ms before.
    QTest::newRow("a stale frame") << right << std::function<double(double)>([](double t) {
      return t >= 5060 && t < 5090 ? 130 : 0;
    }) << none;
    // Tick 50 comes 100 ms late, with tick 51: one paint shows both, the ring two places on.
    QTest::newRow("a program held up: two ticks in one paint")
        << program(20000, {}, [](int tick) { return tick == 50 ? 100.0 : 0.0; }) << none << none;
    QTest::newRow("a program late by up to 90 ms")
        << program(20000, {}, [](int tick) { return (tick * 37) % 91; }) << none << none;
  }

  void lateness() {
    QFETCH(Ring, ring);
    QFETCH(std::function<double(double)>, delay);
    QFETCH(std::function<double(double)>, held);
    const RingVerdict drawn = judgeDrawn(watch(ring, 20000, {}, held));
    QVERIFY2(drawn.runs(150), qPrintable(drawn.summary()));
    const RingVerdict presented = judgePresented(watch(ring, 20000, delay, held));
    QVERIFY2(presented.runs(150), qPrintable(presented.summary()));
  }

  // A compositor that shows its frame from before the ring started, for 30 ms: passed over
  // only where the program's own window, looked at in the same moments, showed one gap.
  void staleFrameWithoutAGap() {
    const Ring ring = program(20000);
    const QList<RingLook> drawn = watch(ring, 20000);
    QList<RingLook> presented = drawn;
    for (qsizetype i = 2530; i < 2545; ++i) {
      presented[i].hidden.clear();
    }
    QVERIFY2(judgePresented(presented, drawn).runs(150),
             qPrintable(judgePresented(presented, drawn).summary()));
    QVERIFY(!judgePresented(presented).runs(150));
    QVERIFY(!judgePresented(presented, presented).runs(150));
  }

  // Each fault fails both judges, in a watch as short as a state's (1 s) where it shows every
  // step, and in 20 s (the desktops' watch) where it shows once a round; also seen late.
  void faults_data() {
    QTest::addColumn<Ring>("ring");
    QTest::addColumn<double>("ms");
    QTest::newRow("two gaps") << program(1000, [](int tick, int gap) {
      return tick == 5 ? QString("%1,%2").arg(gap).arg(gap % 8 + 1) : QString::number(gap);
    }) << 1000.0;
    QTest::newRow("no gap") << program(1000, [](int tick, int gap) {
      return tick == 5 ? QString() : QString::number(gap);
    }) << 1000.0;
    QTest::newRow("every step two places") << program(1000, movingBy(2)) << 1000.0;
    QTest::newRow("every step backwards") << program(1000, movingBy(-1)) << 1000.0;
    QTest::newRow("standing still") << program(1000, movingBy(0)) << 1000.0;
    QTest::newRow("position 1 skipped each round")
        << program(20000, [](int, int gap) { return QString::number(gap == 1 ? 2 : gap); })
        << 20000.0;
    // Back from 1 to 8 and on again, over and over.
    QTest::newRow("to and fro") << program(20000, [](int tick, int) {
      return QString::number(tick % 2 == 0 ? 1 : 8);
    }) << 20000.0;
    QTest::newRow("backwards from 5 s on") << program(20000, movingBy(-1, 50)) << 20000.0;
  }

  void faults() {
    QFETCH(Ring, ring);
    QFETCH(double, ms);
    const int steps = int(ms / kStepMs / 2);
    QVERIFY(!judgeDrawn(watch(ring, ms)).runs(steps));
    QVERIFY(!judgePresented(watch(ring, ms)).runs(steps));
    // Presented 40 ms late throughout, and held up once.
    const auto late = [](double t) { return t >= 300 && t < 600 ? t - 260 : 40; };
    QVERIFY(!judgePresented(watch(ring, ms, late)).runs(steps));
  }
};

QTEST_GUILESS_MAIN(RingWatchTest)
#include "test_ring_watch.moc"
