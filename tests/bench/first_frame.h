#pragma once
// Shared by the start-up benchmarks: reports, on standard output, the wall-clock time at which
// a window's first frame has been painted and flushed, and the process's peak resident memory
// shortly after; then closes the window. Options:
//   --stop-at-first-frame  end the process as soon as that frame is out, skipping its teardown,
//                          so that a whole-process count (callgrind) is the start-up's alone;
//   --smaps FILE           with the peak, save the process's memory map (/proc/self/smaps),
//                          to tell where the resident memory lies.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace zq::bench {

inline long long realtimeNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

inline long peakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  return 0;
}

// Watches `window` for its first paint; once that paint has returned (the frame is flushed in
// the same pass), prints "first-frame NS", then after `settleMs` "peak-rss KIB", and closes it.
class FirstFrame : public QObject {
 public:
  struct Options {
    bool stop = false;
    const char* smapsFile = nullptr;

    static Options parse(int argc, char** argv) {
      Options options;
      for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stop-at-first-frame") == 0) {
          options.stop = true;
        } else if (std::strcmp(argv[i], "--smaps") == 0 && i + 1 < argc) {
          options.smapsFile = argv[++i];
        }
      }
      return options;
    }
  };

  FirstFrame(QWidget& window, int settleMs, Options options)
      : window_(window), settleMs_(settleMs), options_(options) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, this, [this] {
        std::printf("first-frame %lld\n", realtimeNs());
        if (options_.stop) {
          std::fflush(stdout);
          std::_Exit(0);
        }
        QTimer::singleShot(settleMs_, this, [this] {
          std::printf("peak-rss %ld\n", peakResidentKiB());
          if (options_.smapsFile != nullptr) {
            std::ifstream in("/proc/self/smaps");
            std::ofstream(options_.smapsFile) << in.rdbuf();
          }
          std::fflush(stdout);
          window_.close();
        });
      });
    }
    return false;
  }

 private:
  QWidget& window_;
  int settleMs_;
  Options options_;
  bool seen_ = false;
};

}  // namespace zq::bench
