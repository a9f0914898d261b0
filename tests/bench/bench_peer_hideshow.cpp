// Peer of the program in the per-tick benchmark: plain Qt, the ring as eight child widgets that
// each copy the disc picture, one hidden at a time, the gap moved by one hide and one show per
// tick. See tick_options.h.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>

#include "bare_window.h"
#include "ring_cells.h"
#include "tick_options.h"

int main(int argc, char** argv) {
  const zq::bench::TickOptions options = zq::bench::tickOptions(argc, argv);
  QApplication app(argc, argv);
  QWidget window;
  zq::bench::makeBareWindow(window);
  const QPixmap disc = QPixmap::fromImage(zq::bench::discPicture());
  std::array<QLabel*, 8> cells{};
  for (std::size_t k = 0; k < cells.size(); ++k) {
    cells[k] = new QLabel(&window);
    cells[k]->setGeometry(zq::bench::kCells[k]);
    cells[k]->setPixmap(disc);
  }
  std::size_t gap = 7;
  QTimer tick;
  zq::bench::tickEvery100Ms(tick, options, [&] {
    cells[gap]->show();
    gap = (gap + 1) % cells.size();
    cells[gap]->hide();
  });
  window.show();
  return QApplication::exec();
}
