#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace zq {

// The program keeps its texts as GBK (code page 936) bytes; the toolkit draws Unicode. Bytes
// that are not GBK read as U+FFFD; characters GBK lacks are written as '?'.
QString fromGbk(std::string_view bytes);
QByteArray toGbk(const QString& text);

}  // namespace zq
