#include "app/program.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "app/display_check.h"
#include "app/main_window.h"
#include "app/placement.h"
#include "ui/control_host.h"
#include "ui/desktop/xdg_desktop.h"

namespace zq {

void InitProgram() {}
void ExitProgram() {}
void MainWindowCreated() {}

namespace {

constexpr std::string_view kMainWindowName = "MainWindow";

void trace(const StartupProbe& probe, std::string_view step) {
  if (probe.trace) {
    probe.trace(step);
  }
}

// Steps 4 and 5 of the start-up: the window and its controls, or nothing.
std::unique_ptr<MainWindow> createMainWindow(const StartupProbe& probe, Desktop& desktop) {
  auto failing = [&probe](std::string_view what) {
    trace(probe, "create " + std::string(what));
    return probe.failCreating && probe.failCreating(what);
  };
  try {
    if (failing(kMainWindowName)) {
      return nullptr;
    }
    auto window = std::make_unique<MainWindow>(desktop);
    if (!window->createControls([&](std::string_view control) { return !failing(control); })) {
      return nullptr;
    }
    return window;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Steps 6 to 8: the created event, the window shown centred and active, the event loop.
void showAndRun(MainWindow& window, const StartupProbe& probe) {
  // The handlers reach the controls through the accessors, which talk to this window while
  // it runs.
  const ScopedControlHost host(window);

  trace(probe, "MainWindowCreated");
  MainWindowCreated();

  const QScreen* screen = QGuiApplication::primaryScreen();
  window.move(centredTopLeft(screen != nullptr ? screen->geometry() : QRect()));
  window.show();
  window.raise();
  window.activateWindow();
  trace(probe, "shown");
  if (probe.shown) {
    probe.shown(window);
  }
  QApplication::exec();
}

}  // namespace

int RunProgram() {
  return RunProgram(StartupProbe{});
}

int RunProgram(const StartupProbe& probe) {
  if (const std::optional<std::string> problem = missingDisplay()) {
    std::fprintf(stderr, "zembroltquorvane: %s\n", problem->c_str());
    return -1;
  }

  // The command line is not the toolkit's either: no argument changes how the program runs.
  int argc = 1;
  char programName[] = "zembroltquorvane";
  char* argv[] = {programName, nullptr};
  QApplication application(argc, argv);
  // Lets the desktop match the window to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZQ_APP_ID));

  trace(probe, "InitProgram");
  InitProgram();
  // ExitProgram runs after the event loop, on a normal end only: the failure path below
  // returns before it.
  trace(probe, "ExitProgram registered");

  // The desktop outlives the window: a handler's verdict may still be on its way.
  XdgDesktop systemDesktop;
  Desktop& desktop = probe.desktop != nullptr ? *probe.desktop : systemDesktop;
  std::unique_ptr<MainWindow> window = createMainWindow(probe, desktop);
  if (!window) {
    QMessageBox::critical(nullptr, QStringLiteral(u"ZembroltQuorvane程序"),
                          QStringLiteral(u"启动窗口载入失败。"));
    return -1;
  }

  showAndRun(*window, probe);
  // The window and its controls go first, the timers with them; then the exit hook.
  window.reset();
  trace(probe, "ExitProgram");
  ExitProgram();
  return 0;
}

}  // namespace zq
