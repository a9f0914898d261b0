#pragma once

#include <QIcon>

namespace zq {

// The window's icon at 16, 24, 32, 48 and 64 px, from the built-in pictures: on X11 each goes
// into the window's icon property.
QIcon builtInWindowIcon();

}  // namespace zq
