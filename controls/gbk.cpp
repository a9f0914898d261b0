#include "controls/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace zq {

namespace {

// How many bytes to pass over at an unconvertible spot: a whole UTF-8 sequence, or one byte.
std::size_t utf8Length(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}
std::size_t oneByte(unsigned char) {
  return 1;
}

// Converts with the C library's iconv (no converter tables to load beyond the one charset);
// what cannot be converted becomes `replacement`, and the conversion goes on after it.
std::string convert(const char* to, const char* from, std::string_view bytes,
                    std::string_view replacement, std::size_t (*skip)(unsigned char)) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return {};
  }
  std::string out;
  out.reserve(bytes.size() * 2);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, std::size_t(outPtr - buffer));
    if (done == std::size_t(-1) && errno != E2BIG) {
      // EILSEQ, or EINVAL for a sequence cut short at the end.
      out.append(replacement);
      const std::size_t n = std::min(inLeft, skip(static_cast<unsigned char>(*in)));
      in += n;
      inLeft -= n;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

QString fromGbk(std::string_view bytes) {
  return QString::fromStdString(convert("UTF-8", "GBK", bytes, "\xEF\xBF\xBD", &oneByte));
}

QByteArray toGbk(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return QByteArray::fromStdString(
      convert("GBK", "UTF-8", std::string_view(utf8.constData(), std::size_t(utf8.size())), "?",
              &utf8Length));
}

}  // namespace zq
