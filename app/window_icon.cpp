#include "app/window_icon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <utility>

namespace zq {

namespace {

struct IconSize {
  int pixels;
  const char16_t* resource;
};

// The window has a small (16 px) and a large (32 px) icon; launchers, docks and switchers take
// larger ones from the installed icon theme. The build scales both smoothly from the 128-px
// picture rather than leaving it to the window manager. Smallest first: a request takes the
// first size at least as large as asked.
constexpr std::array<IconSize, 2> kIconSizes{{
    {16, u":/artwork/icon-16.bmp"},
    {32, u":/artwork/icon-32.bmp"},
}};

// One built-in icon picture (an uncompressed BMP) decoded by the toolkit's own reader, without
// asking the installed image plugins first (the reader otherwise loads every one of them to
// offer it the format).
QImage decodeBuiltInIcon(const QString& resource) {
  QImageReader reader(resource, "bmp");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

class BuiltInIconEngine final : public QIconEngine {
 public:
  QIconEngine* clone() const override { return new BuiltInIconEngine; }

  QString key() const override { return QStringLiteral("zq-window-icon"); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const IconSize& size : kIconSizes) {
      sizes.append(QSize(size.pixels, size.pixels));
    }
    return sizes;
  }

  // Like the toolkit's own icons: the best size at most as large as asked, never enlarged.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = bestFor(size).pixels;
    const QSize picture(side, side);
    return side > size.width() || side > size.height() ? picture.scaled(size, Qt::KeepAspectRatio)
                                                       : picture;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QImage image = decodeBuiltInIcon(QString::fromUtf16(bestFor(size).resource));
    const QSize shown = actualSize(size, mode, state);
    if (!image.isNull() && image.size() != shown) {
      image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return QPixmap::fromImage(std::move(image));
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

 private:
  static const IconSize& bestFor(QSize size) {
    const int side = std::max(size.width(), size.height());
    for (const IconSize& candidate : kIconSizes) {
      if (candidate.pixels >= side) {
        return candidate;
      }
    }
    return kIconSizes.back();
  }
};

}  // namespace

QIcon builtInWindowIcon() {
  return QIcon(new BuiltInIconEngine);
}

}  // namespace zq
