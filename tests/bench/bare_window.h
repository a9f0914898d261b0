#pragma once
// Shared by the plain-Qt benchmark subjects: the program's window as a bare widget.
#include <QColor>
#include <QPalette>
#include <QWidget>

#include "ring_cells.h"

namespace zq::bench {

// Gives `window` the program's window size and grey.
inline void makeBareWindow(QWidget& window) {
  window.setFixedSize(kWindowSize);
  QPalette grey = window.palette();
  grey.setColor(QPalette::Window, QColor(kGrey));
  window.setPalette(grey);
  window.setAutoFillBackground(true);
}

}  // namespace zq::bench
