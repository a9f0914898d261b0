#include "app/program.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "app/main_window.h"
#include "app/placement.h"
#include "app/platform_check.h"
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

// Another X client may destroy the window outright (XDestroyWindow). The last window is then
// gone, and the program ends as after a close instead of ticking on with nothing to show.
class ForeignDestroyWatch : public QAbstractNativeEventFilter {
 public:
  explicit ForeignDestroyWatch(WId window) : window_(window) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type == "xcb_generic_event_t") {
      const auto* event = static_cast<const xcb_generic_event_t*>(message);
      if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
          static_cast<const xcb_destroy_notify_event_t*>(message)->window == window_) {
        QCoreApplication::quit();
      }
    }
    return false;
  }

 private:
  WId window_;
};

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
  ForeignDestroyWatch destroyWatch(window.winId());
  QCoreApplication::instance()->installNativeEventFilter(&destroyWatch);
  if (probe.shown) {
    probe.shown(window);
  }
  QApplication::exec();
  QCoreApplication::instance()->removeNativeEventFilter(&destroyWatch);
}

// The shipped program keeps no log: the toolkit's chatter stays out of the terminal, and a
// toolkit that cannot go on (its platform failing to start, say) ends the process with one
// line and -1 instead of a core dump.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "zembroltquorvane: cannot show the window: %s\n",
                 qPrintable(message.section(QLatin1Char('\n'), 0, 0)));
    std::fflush(stderr);
    std::_Exit(255);
  }
}

// From InitProgram to ExitProgram: everything that runs inside the toolkit's application.
int runProgramWindow(const StartupProbe& probe) {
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

}  // namespace

int RunProgram() {
  qInstallMessageHandler(&quietMessages);
  return RunProgram(StartupProbe{});
}

int RunProgram(const StartupProbe& probe) {
  for (const std::string& note : settleToolkitEnvironment()) {
    std::fprintf(stderr, "zembroltquorvane: %s\n", note.c_str());
  }
  if (const std::optional<std::string> problem = platformProblem(systemProbes())) {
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

  const int code = runProgramWindow(probe);
  // The toolkit's Wayland connection can deadlock as it closes (its event thread waits for a
  // dispatch that no longer comes): the program's own work is all done here, and the process
  // ends without that teardown. The system closes the connection.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}

}  // namespace zq
