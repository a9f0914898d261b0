// Reads back from the X server, every 2 ms, which disc of each subject's ring is blank, and
// reports for each how its steps were presented:
//   NAME steps skipped glitches late-p50-ms late-p99-ms late-max-ms
// steps: changes of the gap seen; skipped: steps never seen on screen (the gap moved on by
// more than one place); glitches: samples with no gap or more than one once the ring ran;
// late: each step's distance behind the 100 ms grid that fits the run best.
// All subjects are sampled from one connection, in one pass per sample, so they see the same
// server at the same moments.
// Usage: presented_steps SECONDS NAME=WINDOW-ID...
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ring_cells.h"

namespace {

struct Subject {
  std::string name;
  std::array<xcb_point_t, 8> centres{};  // on the root window
  int gap = -1;                          // the last single gap seen
  long long steps = 0;                   // counted with the skipped ones: the grid index
  int seen = 0;
  int skipped = 0;
  int glitches = 0;
  std::vector<double> offsets;  // ms: each seen step's time less 100 ms per step index
};

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

bool grey(std::uint32_t pixel) {
  const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
  return near(int((pixel >> 16) & 0xFF), 0xB2) && near(int((pixel >> 8) & 0xFF), 0xB2) &&
         near(int(pixel & 0xFF), 0xB2);
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto i = std::size_t(std::clamp(std::lround(double(v.size()) * p), 1L, long(v.size())));
  return v[i - 1];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SECONDS NAME=WINDOW-ID...\n", argv[0]);
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) {
    std::fprintf(stderr, "presented_steps: no X server\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

  std::vector<Subject> subjects;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t eq = arg.find('=');
    Subject subject;
    subject.name = arg.substr(0, eq);
    const auto window = xcb_window_t(std::strtoul(arg.c_str() + eq + 1, nullptr, 0));
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0),
                                        nullptr),
        &free);
    if (!origin) {
      std::fprintf(stderr, "presented_steps: no window %s\n", arg.c_str());
      return 2;
    }
    for (std::size_t k = 0; k < 8; ++k) {
      const QPoint centre = zq::bench::kCells[k].center();
      subject.centres[k] = {std::int16_t(origin->dst_x + centre.x()),
                            std::int16_t(origin->dst_y + centre.y())};
    }
    subjects.push_back(subject);
  }

  const double start = nowMs();
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  std::vector<xcb_get_image_cookie_t> cookies(subjects.size() * 8);
  while (nowMs() - start < seconds * 1e3) {
    // Every pixel asked for before any answer is read: one round trip per sample.
    for (std::size_t s = 0; s < subjects.size(); ++s) {
      for (std::size_t k = 0; k < 8; ++k) {
        const xcb_point_t p = subjects[s].centres[k];
        cookies[s * 8 + k] = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, p.x, p.y, 1, 1, ~0U);
      }
    }
    for (std::size_t s = 0; s < subjects.size(); ++s) {
      int blank = 0;
      int gap = -1;
      for (std::size_t k = 0; k < 8; ++k) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookies[s * 8 + k], nullptr);
        if (reply != nullptr && xcb_get_image_data_length(reply) >= 4) {
          std::uint32_t pixel = 0;
          std::memcpy(&pixel, xcb_get_image_data(reply), 4);
          if (grey(pixel)) {
            ++blank;
            gap = int(k);
          }
        }
        free(reply);
      }
      Subject& subject = subjects[s];
      const double at = nowMs() - start;
      if (blank != 1) {
        subject.glitches += subject.gap >= 0 ? 1 : 0;
        continue;
      }
      if (gap == subject.gap) {
        continue;
      }
      // The first gap seen may have been on screen for a while: only changes are timed.
      if (subject.gap >= 0) {
        const int moved = (gap - subject.gap + 8) % 8;
        subject.skipped += moved - 1;
        subject.steps += moved;
        ++subject.seen;
        subject.offsets.push_back(at - 100.0 * double(subject.steps));
      }
      subject.gap = gap;
    }
    next.tv_nsec += 2'000'000;
    if (next.tv_nsec >= 1'000'000'000) {
      next.tv_nsec -= 1'000'000'000;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }

  for (const Subject& subject : subjects) {
    if (subject.offsets.size() < 2) {
      std::printf("%s 0 0 %d - - -\n", subject.name.c_str(), subject.glitches);
      continue;
    }
    // Behind the grid through the earliest step: the least late is 0.
    const double least = *std::min_element(subject.offsets.begin(), subject.offsets.end());
    std::vector<double> late;
    for (double offset : subject.offsets) {
      late.push_back(offset - least);
    }
    std::printf("%s %d %d %d %.2f %.2f %.2f\n", subject.name.c_str(), subject.seen, subject.skipped,
                subject.glitches, percentile(late, 0.5), percentile(late, 0.99),
                percentile(late, 1.0));
  }
  xcb_disconnect(c);
  return 0;
}
