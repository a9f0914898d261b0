#pragma once
// Shared by the per-tick benchmark subjects (the program and its peers):
//   SUBJECT [--ticks N] [--idle]
// runs the chaser's job every 100 ms; --ticks N ends the process after N ticks (without it, it
// runs until killed); --idle lets a 100 ms timer fire as often without doing the job, so that
// an idle run can be subtracted from a working one. Ticks are counted as they happen, not
// from the clock, so a slow run (under callgrind) still does all of them.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zq::bench {

struct TickOptions {
  int ticks = 0;  // 0: run until killed
  bool idle = false;
};

inline TickOptions tickOptions(int argc, char** argv) {
  TickOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ticks") == 0 && i + 1 < argc) {
      options.ticks = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--idle") == 0) {
      options.idle = true;
    }
  }
  return options;
}

// For the Qt peers: runs `step` at each tick of `timer` (not when idle), every 100 ms, and ends
// the event loop after the ticks asked for.
template <class Step>
void tickEvery100Ms(QTimer& timer, const TickOptions& options, Step step) {
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&options, step, seen = 0]() mutable {
    if (!options.idle) {
      step();
    }
    if (++seen == options.ticks) {
      QCoreApplication::quit();
    }
  });
  timer.start(100);
}

}  // namespace zq::bench
