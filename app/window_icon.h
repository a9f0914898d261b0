#pragma once

#include <QIcon>

namespace zq {

// The window's icon at 16 and 32 px (built-in pictures). A size is decoded only when the window
// system asks for it: on X11 each goes into the window's icon property; a Wayland window has
// none and decodes nothing.
QIcon builtInWindowIcon();

}  // namespace zq
