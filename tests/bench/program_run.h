#pragma once
// Every benchmark of the program runs it as it ships: the real start-up sequence
// (RunProgram), with a fake desktop behind the link so that nothing is ever opened.
#include <functional>

#include "program/main_window.h"
#include "program/program.h"
#include "support/fake_desktop.h"

namespace zq::bench {

// Runs the program; `shown` gets its window once it is shown, before the event loop runs.
// The result is the program's: 0 once the window has closed.
inline int runProgram(const std::function<void(MainWindow& window)>& shown) {
  testing::FakeDesktop desktop;
  StartupProbe probe;
  probe.desktop = &desktop;
  probe.shown = shown;
  return RunProgram(probe);
}

}  // namespace zq::bench
