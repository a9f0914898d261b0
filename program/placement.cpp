/*
 * Works out where to centre the main window and on which screen's area.
 */
#include "program/placement.h"

namespace zq {

QPoint centredTopLeft(const QRect& screen, QSize frame) noexcept {
  // For example, a 1920 x 1080 screen at 0, 0 and the 498 x 282 frame give 711, 399.
  return {screen.left() + (screen.width() - frame.width()) / 2,
          screen.top() + (screen.height() - frame.height()) / 2};
}

std::optional<QRect> placementArea(const QRect& primary, const QList<QRect>& screens) {
  if (!primary.isEmpty()) {
    return primary;
  }
  for (const QRect& screen : screens) {
    if (!screen.isEmpty()) {
      return screen;
    }
  }
  return std::nullopt;
}

}  // namespace zq
