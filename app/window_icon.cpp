#include "app/window_icon.h"

namespace zq {

QIcon builtInWindowIcon() {
  // The window has a small (16 px) and a large (32 px) icon; launchers, docks and switchers
  // take larger ones from the installed icon theme. The build scales both smoothly from the
  // 128-px picture rather than leaving it to the window manager.
  QIcon icon;
  icon.addFile(QStringLiteral(":/artwork/icon-16.bmp"), QSize(16, 16));
  icon.addFile(QStringLiteral(":/artwork/icon-32.bmp"), QSize(32, 32));
  return icon;
}

}  // namespace zq
