// Writes an icon's pixels as the window takes them: premultiplied RGBA, one byte a channel in
// that order whatever the processor, rows without padding, no header. Built into the program,
// they are copied at start-up instead of decoded. Run by the build for every size the window
// offers.
// Usage: icon_pixels SOURCE.png SIZE OUTPUT
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_pixels SOURCE.png SIZE OUTPUT\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  const QImage source(QString::fromLocal8Bit(argv[1]));
  const int size = std::atoi(argv[2]);
  if (source.isNull() || source.size() != QSize(size, size)) {
    std::fprintf(stderr, "icon_pixels: %s is no %s-px icon\n", argv[1], argv[2]);
    return 1;
  }
  const QImage pixels = source.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  QFile out(QString::fromLocal8Bit(argv[3]));
  bool written = out.open(QIODevice::WriteOnly);
  for (int y = 0; written && y < size; ++y) {
    written =
        out.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), size * 4) == size * 4;
  }
  if (!written) {
    std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
