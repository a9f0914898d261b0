#pragma once
// Finding the program's window in a picture of the whole screen, whatever draws the frame
// around it (a window manager, a compositor, the toolkit's own title bar) and whether it is at
// its size or stretched: its background is the only plain grey on the screen.

#include <QImage>
#include <QRect>
#include <QString>

#include "support/layout.h"
#include "support/pixels.h"
#include "support/ring.h"

namespace zq::testing {

inline constexpr QSize kClientSize{492, 257};
inline constexpr QRgb kGrey = 0xB2B2B2;
inline constexpr QRgb kInk = 0x000000;

inline bool isGrey(QRgb pixel) {
  return near(pixel, kGrey, 2);
}

// The window's whole grey area on the screen, stretched or not: from its bottom-right corner
// (the lowest, rightmost grey) up and to the left while the right column and the bottom row
// stay grey. Null while no window is shown.
inline QRect greyArea(const QImage& screen) {
  QPoint corner(-1, -1);
  for (int y = screen.height() - 1; y >= 0 && corner.y() < 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    for (int x = screen.width() - 1; x >= 0; --x) {
      if ((line[x] & 0xFFFFFF) == kGrey) {
        corner = QPoint(x, y);
        break;
      }
    }
  }
  if (corner.y() < 0) {
    return {};
  }
  const auto grey = [&](int x, int y) { return (screen.pixel(x, y) & 0xFFFFFF) == kGrey; };
  int top = corner.y();
  while (top > 0 && grey(corner.x(), top - 1)) {
    --top;
  }
  int left = corner.x();
  while (left > 0 && grey(left - 1, corner.y())) {
    --left;
  }
  const QRect area(QPoint(left, top), corner);
  return area.width() >= kClientSize.width() && area.height() >= kClientSize.height() ? area
                                                                                      : QRect();
}

// The layout's place: the grey area's top-left corner, at the window's own size.
inline QRect layoutIn(const QRect& area) {
  return area.isNull() ? QRect() : QRect(area.topLeft(), kClientSize);
}

// Plain background but for a pointer that may lie on it.
inline bool mostlyGrey(const QImage& screen, const QRect& area) {
  constexpr int kPointer = 32 * 32;
  return countPixels(screen, area, kGrey) >= area.width() * area.height() - kPointer;
}

// The discs that show plain grey at their centre, as ring positions ("3", "3,4" or "").
inline QString hiddenDiscs(const QImage& client) {
  return QString::fromStdString(
      hiddenRing([&](std::size_t k) { return isGrey(client.pixel(kDiscCentres[k])); }));
}

// Every control drawn at its place: each disc centre shows the disc or the background, the
// label shows ink on the background, the button is not blank.
inline bool controlsDrawn(const QImage& client) {
  for (const QPoint& centre : kDiscCentres) {
    const QRgb pixel = client.pixel(centre) & 0xFFFFFF;
    if (!isGrey(pixel) && !(qRed(pixel) > 150 && qBlue(pixel) > 150 && qGreen(pixel) < 120)) {
      return false;
    }
  }
  const QRect label(268, 20, 212, 116);
  return countPixels(client, label, kInk) > 100 && countPixels(client, label, kGrey) > 10000 &&
         !uniform(client, kButtonRect.adjusted(4, 4, -4, -4), kInk);
}

}  // namespace zq::testing
