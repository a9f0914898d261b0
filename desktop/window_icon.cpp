#include "desktop/window_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace zq {

namespace {

// A built-in picture, read as the BMP it is. Left to find the format itself, the toolkit's
// reader loads every installed image plugin to ask it first (1.3 million instructions at
// start-up), even when told the format.
QPixmap builtInPicture(const QString& resource) {
  QImageReader reader(resource, "bmp");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace

QIcon builtInWindowIcon() {
  // The window has a small (16 px) and a large (32 px) icon; launchers, docks and switchers
  // take larger ones from the installed icon theme. The build scales both smoothly from the
  // 128-px picture rather than leaving it to the window manager.
  QIcon icon;
  icon.addPixmap(builtInPicture(QStringLiteral(":/artwork/icon-16.bmp")));
  icon.addPixmap(builtInPicture(QStringLiteral(":/artwork/icon-32.bmp")));
  return icon;
}

}  // namespace zq
