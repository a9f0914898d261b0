// The floor of the per-tick benchmark: the same job on raw xcb, with no toolkit. The disc
// picture is uploaded once to a server pixmap; each tick the old gap gets the disc back by a
// CopyArea, the new gap is cleared to the window's grey, and both go out in one flush. See
// tick_options.h.
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "ring_cells.h"
#include "tick_options.h"

namespace {

timespec after(timespec t, long ms) {
  t.tv_nsec += ms * 1000000L;
  while (t.tv_nsec >= 1000000000L) {
    t.tv_nsec -= 1000000000L;
    ++t.tv_sec;
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const zq::bench::TickOptions options = zq::bench::tickOptions(argc, argv);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "bench_peer_xcb: no X server\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const auto width = static_cast<std::uint16_t>(zq::bench::kWindowSize.width());
  const auto height = static_cast<std::uint16_t>(zq::bench::kWindowSize.height());

  const xcb_window_t window = xcb_generate_id(c);
  const std::uint32_t values[] = {zq::bench::kGrey, XCB_EVENT_MASK_EXPOSURE};
  xcb_create_window(c, screen->root_depth, window, screen->root, 0, 0, width, height, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  const xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, window, 0, nullptr);

  // The disc, uploaded once in the server's 32-bit form.
  const QImage disc = zq::bench::discPicture();
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  const auto cellW = static_cast<std::uint16_t>(disc.width());
  const auto cellH = static_cast<std::uint16_t>(disc.height());
  xcb_create_pixmap(c, screen->root_depth, pixmap, window, cellW, cellH);
  xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, cellW, cellH, 0, 0, 0, screen->root_depth,
                static_cast<std::uint32_t>(disc.sizeInBytes()), disc.constBits());
  xcb_map_window(c, window);
  xcb_flush(c);

  auto drawAll = [&](std::size_t gap) {
    for (std::size_t k = 0; k < zq::bench::kCells.size(); ++k) {
      const QRect& cell = zq::bench::kCells[k];
      if (k == gap) {
        xcb_clear_area(c, 0, window, static_cast<std::int16_t>(cell.x()),
                       static_cast<std::int16_t>(cell.y()), cellW, cellH);
      } else {
        xcb_copy_area(c, pixmap, window, gc, 0, 0, static_cast<std::int16_t>(cell.x()),
                      static_cast<std::int16_t>(cell.y()), cellW, cellH);
      }
    }
  };

  std::size_t gap = zq::bench::kCells.size();  // none until the first tick
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (int tick = 0; options.ticks == 0 || tick < options.ticks; ++tick) {
    next = after(next, 100);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      if ((event->response_type & 0x7F) == XCB_EXPOSE) {
        drawAll(gap);
      }
      free(event);
    }
    if (!options.idle) {
      const std::size_t old = gap;
      gap = (gap + 1) % zq::bench::kCells.size();
      if (old < zq::bench::kCells.size()) {
        const QRect& cell = zq::bench::kCells[old];
        xcb_copy_area(c, pixmap, window, gc, 0, 0, static_cast<std::int16_t>(cell.x()),
                      static_cast<std::int16_t>(cell.y()), cellW, cellH);
      }
      const QRect& cell = zq::bench::kCells[gap];
      xcb_clear_area(c, 0, window, static_cast<std::int16_t>(cell.x()),
                     static_cast<std::int16_t>(cell.y()), cellW, cellH);
    }
    xcb_flush(c);
    if (xcb_connection_has_error(c)) {
      break;
    }
  }
  xcb_disconnect(c);
  return 0;
}
