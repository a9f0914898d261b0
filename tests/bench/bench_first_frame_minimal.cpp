// The yardsticks for bench_first_frame_program, built with the same flags:
//   (no option)  the smallest Qt Widgets program with a window of the same size and colour,
//                shown the same way; it draws no text, so it never loads a font;
//   --texts      the same window also showing the program's texts in stock widgets (a
//                word-wrapped label in the same face, drawn from the same bitmap strike, a push
//                button and a one-line label), which makes the toolkit load and draw the same
//                fonts;
//   --pictures   with --texts, also the ring's eight discs and the cross in stock labels, the
//                JPEG pictures decoded by the toolkit's own reader: the window as plain Qt
//                would show it.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cstring>

#include "bare_window.h"
#include "first_frame.h"
#include "ring_cells.h"

namespace {

bool hasOption(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], option) == 0) {
      return true;
    }
  }
  return false;
}

void addTexts(QWidget& window) {
  auto* label = new QLabel(
      QStringLiteral(u"点击“开始”后一直盯着中间的十字的看，你会发现周围的紫色慢慢变淡，变为绿色，"
                     u"最后只剩下一个"
                     u"绿色的点在那里转~~~"
                     u"\n如果没成功，那就注意是否你的视线出线了偏移，并未紧盯十字，如果成功"
                     u"的可以去Zembrolt和大家一起交流哦~~"),
      &window);
  QFont song(QStringLiteral("AR PL UMing CN"));
  song.setPixelSize(13);
  song.setStyleStrategy(QFont::NoAntialias);
  label->setFont(song);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(268, 20, 212, 116);
  (new QPushButton(QStringLiteral(u"开始"), &window))->setGeometry(284, 148, 180, 52);
  (new QLabel(QStringLiteral("Zembrolt www.zembrolt.com"), &window))
      ->setGeometry(284, 224, 180, 24);
}

void addPictures(QWidget& window) {
  const QPixmap disc(QStringLiteral(":/artwork/disc.jpg"));
  for (const QRect& cell : zq::bench::kCells) {
    auto* panel = new QLabel(&window);
    panel->setPixmap(disc);
    panel->setGeometry(cell);
  }
  auto* centre = new QLabel(&window);
  centre->setPixmap(QPixmap(QStringLiteral(":/artwork/cross.jpg")));
  centre->setAlignment(Qt::AlignCenter);
  centre->setGeometry(110, 101, 54, 59);
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = zq::bench::FirstFrame::Options::parse(argc, argv);
  const bool texts = hasOption(argc, argv, "--texts");
  const bool pictures = texts && hasOption(argc, argv, "--pictures");
  QApplication app(argc, argv);
  QWidget window;
  zq::bench::makeBareWindow(window);
  if (texts) {
    addTexts(window);
  }
  if (pictures) {
    addPictures(window);
  }
  zq::bench::FirstFrame watch(window, 300, options);
  window.show();
  return QApplication::exec();
}
