// Peer of the program in the per-tick benchmark: plain Qt, one widget that paints the ring by
// copying the disc picture into every cell but the gap, and marks only the gap's old and new
// cells for repainting at each tick. See tick_options.h.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "ring_cells.h"
#include "tick_options.h"

namespace {

class Ring : public QWidget {
 public:
  Ring() : disc_(QPixmap::fromImage(zq::bench::discPicture())) {
    setFixedSize(zq::bench::kWindowSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void step() {
    update(zq::bench::kCells[gap_]);
    gap_ = (gap_ + 1) % zq::bench::kCells.size();
    update(zq::bench::kCells[gap_]);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(zq::bench::kGrey));
    for (std::size_t k = 0; k < zq::bench::kCells.size(); ++k) {
      if (k != gap_ && event->rect().intersects(zq::bench::kCells[k])) {
        painter.drawPixmap(zq::bench::kCells[k].topLeft(), disc_);
      }
    }
  }

 private:
  QPixmap disc_;
  std::size_t gap_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const zq::bench::TickOptions options = zq::bench::tickOptions(argc, argv);
  QApplication app(argc, argv);
  Ring ring;
  QTimer tick;
  zq::bench::tickEvery100Ms(tick, options, [&] { ring.step(); });
  ring.show();
  return QApplication::exec();
}
