#include "desktop/window_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstring>

namespace zq {

namespace {

// The sizes the window offers: the title bar's and a task list's (16, 24), a switcher's (32,
// 48), a dock's (64). Larger ones come from the installed icon theme.
constexpr int kSizes[] = {16, 24, 32, 48, 64};

// The built-in icon at `size`: the pixels as the build wrote them (premultiplied RGBA), copied
// rather than decoded. A PNG would pull in the inflater at every start, and the toolkit's BMP
// writer keeps no transparency.
QPixmap builtInPicture(int size) {
  const QResource resource(QStringLiteral(":/artwork/icon-%1.rgba").arg(size));
  const QByteArray bytes = resource.uncompressedData();
  QImage image(size, size, QImage::Format_RGBA8888_Premultiplied);
  if (image.isNull() || bytes.size() != image.sizeInBytes()) {
    return {};
  }
  std::memcpy(image.bits(), bytes.constData(), bytes.size());
  return QPixmap::fromImage(std::move(image));
}

}  // namespace

QIcon builtInWindowIcon() {
  QIcon icon;
  for (int size : kSizes) {
    icon.addPixmap(builtInPicture(size));
  }
  return icon;
}

}  // namespace zq
