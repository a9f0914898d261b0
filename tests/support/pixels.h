#pragma once
// Reading pictures back: the helpers every screen-reading test uses.

#include <QImage>
#include <QRect>
#include <cstdlib>

namespace zq::testing {

// Whether two colours differ by at most `tolerance` in each channel.
inline bool near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// How many pixels of `area` (clipped to the image) satisfy `matches(pixel)`.
template <class Matches>
int countPixels(const QImage& image, const QRect& area, Matches matches) {
  int n = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      n += matches(image.pixel(x, y)) ? 1 : 0;
    }
  }
  return n;
}

// How many pixels of `area` show exactly `colour` (alpha ignored).
inline int countPixels(const QImage& image, const QRect& area, QRgb colour) {
  return countPixels(image, area,
                     [colour](QRgb p) { return (p & 0xFFFFFF) == (colour & 0xFFFFFF); });
}

// Whether every pixel of `area` shows exactly `colour`.
inline bool uniform(const QImage& image, const QRect& area, QRgb colour) {
  return countPixels(image, area, colour) == area.width() * area.height();
}

// The bounding box of the pixels of `area` that satisfy `matches(pixel)`.
template <class Matches>
QRect boundingBox(const QImage& image, const QRect& area, Matches matches) {
  QRect box;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (matches(image.pixel(x, y))) {
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  return box;
}

}  // namespace zq::testing
