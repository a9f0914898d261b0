#pragma once

#include <QRect>
#include <string_view>

#include "program/control_table.h"
#include "program/main_window.h"
#include "support/fake_desktop.h"

namespace zq::testing {

// The program's window with its controls, shown and installed as the accessors' host, as
// RunProgram does; the link opens addresses with a fake desktop. `created` says whether the
// controls could be made; waiting for the window system is the caller's.
struct ShownWindow {
  FakeDesktop desktop;
  MainWindow window{desktop};
  const bool created = window.createControls();
  const ScopedControlHost host{window};

  ShownWindow() { window.show(); }
};

// What a widget shows, as 32-bit RGB.
inline QImage grab(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A control's place in the window's client area, as the control table gives it.
inline QRect controlRect(std::string_view control) {
  const ControlRect r = *kControls[*findControl(control)].rect;
  return {r.left, r.top, r.width, r.height};
}

}  // namespace zq::testing
