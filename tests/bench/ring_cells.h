#pragma once
// Shared by the peers of the per-tick benchmark: the window's size and colour and the ring's
// eight cells, clockwise from the top-left, as the program lays them out; and a disc picture
// of a cell's size, drawn once, for the peers to copy.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QRect>
#include <array>

namespace zq::bench {

inline constexpr QSize kWindowSize{492, 257};
inline constexpr QRgb kGrey = 0xB2B2B2;
inline constexpr std::array<QRect, 8> kCells{{{28, 20, 54, 59},
                                              {110, 20, 54, 59},
                                              {192, 20, 54, 59},
                                              {192, 101, 54, 59},
                                              {192, 180, 54, 59},
                                              {110, 180, 54, 59},
                                              {28, 180, 54, 59},
                                              {28, 101, 54, 59}}};

// A soft magenta disc on grey, in the screen's 32-bit form.
inline QImage discPicture() {
  QImage picture(kCells[0].size(), QImage::Format_RGB32);
  picture.fill(kGrey);
  QPainter painter(&picture);
  QRadialGradient soft(QPointF(27, 29.5), 24);
  soft.setColorAt(0, QColor(255, 0, 255));
  soft.setColorAt(0.7, QColor(230, 60, 230));
  soft.setColorAt(1, QColor(kGrey));
  painter.setPen(Qt::NoPen);
  painter.setBrush(soft);
  painter.drawEllipse(QPointF(27, 29.5), 24, 24);
  return picture;
}

}  // namespace zq::bench
