#include "controls/pictures.h"

#include <QResource>

namespace zq {
namespace {

// Resource bytes stay where the linker put them; the array only refers to them.
QByteArray resourceBytes(const QString& path) {
  const QResource resource(path);
  return resource.uncompressedData();
}

}  // namespace

QByteArray discPicture() {
  return resourceBytes(QStringLiteral(":/artwork/disc.jpg"));
}
QByteArray crossPicture() {
  return resourceBytes(QStringLiteral(":/artwork/cross.jpg"));
}

}  // namespace zq
