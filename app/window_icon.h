#pragma once

#include <QIcon>
#include <QImage>

namespace zq {

// The window's icon at 16 and 32 px (built-in pictures). A size is decoded only when the window
// system asks for it: on X11 each goes into the window's icon property; a Wayland window has
// none and decodes nothing.
QIcon builtInWindowIcon();

// One built-in icon picture (an uncompressed BMP) decoded by the toolkit's own reader, without
// asking the installed image plugins first (the reader otherwise loads every one of them to
// offer it the format).
QImage decodeBuiltInIcon(const QString& resource);

}  // namespace zq
