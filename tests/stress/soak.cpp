// A soak of the real program: RunProgram on a real X server (run it under
// tests/e2e/with-xsession), the start button pressed, the chaser left running for a number of
// ticks while resident memory is sampled. Passes when memory grows by less than 1 MB after the
// warm-up and no tick is lost except those merged while the thread was busy (ticks never pile
// up: the ones that fall due during a stall are delivered as one).
//
//   scripts/soak [ticks=3000]
#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "controls/timer.h"
#include "program/chaser.h"
#include "program/control_table.h"
#include "program/main_window.h"
#include "program/program.h"
#include "support/fake_desktop.h"

namespace {

long residentKiB() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
      resident = 0;
    }
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

constexpr qint64 kWarmUpMs = 20000;
constexpr qint64 kSampleMs = 5000;
constexpr long kGrowthLimitKiB = 1024;

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t target = argc > 1 ? std::max(10L, std::atol(argv[1])) : 3000;
  zq::testing::FakeDesktop desktop;
  zq::StartupProbe probe;
  probe.desktop = &desktop;
  int result = 1;
  probe.shown = [&](zq::MainWindow& window) {
    QTimer::singleShot(300, &window, [&] {
      zq::Timer* timer = window.timer(zq::names::kTimer);
      QElapsedTimer clock;
      // Stalls of the thread, seen as late heartbeats: each explains the ticks merged in it.
      qint64 lastBeat = 0, allowedMerges = 0, longestStall = 0;
      QTimer heartbeat;
      heartbeat.setTimerType(Qt::PreciseTimer);
      QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const qint64 gap = now - lastBeat;
        longestStall = std::max(longestStall, gap);
        if (gap > zq::kChaserPeriodMs) {
          allowedMerges += gap / zq::kChaserPeriodMs;
        }
        lastBeat = now;
      });
      long base = 0, highest = 0;
      QTimer sampler;
      QObject::connect(&sampler, &QTimer::timeout, [&] {
        const long now = residentKiB();
        if (clock.elapsed() < kWarmUpMs) {
          base = now;
        } else {
          highest = std::max(highest, now);
        }
      });

      clock.start();
      static_cast<QAbstractButton*>(window.widget(zq::names::kButton1))->click();
      heartbeat.start(20);
      sampler.start(kSampleMs);
      QEventLoop loop;
      QObject::connect(&sampler, &QTimer::timeout, &loop, [&] {
        if (timer->ticks() >= target) {
          loop.quit();
        }
      });
      loop.exec();
      const qint64 elapsed = clock.elapsed();
      const std::uint64_t ticks = timer->ticks();
      const qint64 due = elapsed / zq::kChaserPeriodMs;
      const qint64 lost = std::max<qint64>(0, due - qint64(ticks));
      const long growth = highest - base;
      std::printf(
          "soak: %llu ticks in %.1f s (%lld due), %lld not delivered, %lld explained by stalls "
          "(longest %lld ms); resident %ld KiB after warm-up, %ld KiB at most later: growth %ld "
          "KiB\n",
          (unsigned long long)ticks, double(elapsed) / 1000.0, (long long)due, (long long)lost,
          (long long)allowedMerges, (long long)longestStall, base, highest, growth);
      // One tick may be in flight at the moment of reading.
      const bool ticksHeld = lost <= allowedMerges + 1;
      const bool memoryHeld = growth < kGrowthLimitKiB;
      if (!ticksHeld) {
        std::fprintf(stderr, "soak FAILED: ticks were lost that no stall explains\n");
      }
      if (!memoryHeld) {
        std::fprintf(stderr, "soak FAILED: memory grew by %ld KiB\n", growth);
      }
      result = ticksHeld && memoryHeld ? 0 : 1;
      window.close();
    });
  };
  const int code = zq::RunProgram(probe);
  return code != 0 ? code : result;
}
