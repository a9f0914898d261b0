#include "program/program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "desktop/sync_request_answer.h"
#include "desktop/xdg_desktop.h"
#include "program/control_host.h"
#include "program/main_window.h"
#include "program/placement.h"
#include "program/process_limits.h"
#include "program/toolkit_start.h"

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
int showAndRun(MainWindow& window, const StartupProbe& probe) {
  // The handlers reach the controls through the accessors, which talk to this window while
  // it runs.
  const ScopedControlHost host(window);

  trace(probe, "MainWindowCreated");
  MainWindowCreated();

  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    screens << screen->geometry();
  }
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (const std::optional<QRect> area =
          placementArea(primary != nullptr ? primary->geometry() : QRect(), screens)) {
    window.move(centredTopLeft(*area));
  }
  window.show();
  window.raise();
  window.activateWindow();
  trace(probe, "shown");
  ForeignDestroyWatch destroyWatch(window.winId());
  SyncRequestAnswer syncAnswer(window);
  QCoreApplication::instance()->installNativeEventFilter(&destroyWatch);
  QCoreApplication::instance()->installNativeEventFilter(&syncAnswer);
  if (probe.shown) {
    probe.shown(window);
  }
  const int code = QApplication::exec();
  QCoreApplication::instance()->removeNativeEventFilter(&syncAnswer);
  QCoreApplication::instance()->removeNativeEventFilter(&destroyWatch);
  return code;
}

// The shipped program keeps no log: the toolkit's chatter stays out of the terminal. What it
// says while it starts is kept, so that a toolkit that cannot go on (no display, say) ends the
// process with one line naming the cause and -1, instead of its own advice and a core dump.
std::vector<ToolkitMessage>& startMessages() {
  static std::vector<ToolkitMessage> messages;
  return messages;
}
bool recordingStart = true;

// While the toolkit starts, libraries under it (libxcb, libwayland) write complaints of their
// own to stderr; the program's one line says what they meant. The real stderr while muted:
int realStderr = -1;

void muteStderr() {
  std::fflush(stderr);
  realStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (realStderr >= 0 && null >= 0) {
    ::dup2(null, STDERR_FILENO);
  }
  if (null >= 0) {
    ::close(null);
  }
}

void unmuteStderr() {
  if (realStderr >= 0) {
    std::fflush(stderr);
    ::dup2(realStderr, STDERR_FILENO);
    ::close(realStderr);
    realStderr = -1;
  }
}

[[noreturn]] void failStart(const std::string& line) {
  unmuteStderr();
  std::fprintf(stderr, "zembroltquorvane: %s\n", line.c_str());
  std::fflush(stderr);
  std::_Exit(255);
}

void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    failStart(toolkitFailure(startMessages(), message.toStdString(), processEnvironment()));
  }
  constexpr std::size_t kKept = 16;
  if (recordingStart && type != QtDebugMsg && startMessages().size() < kKept) {
    startMessages().push_back(
        {context.category != nullptr ? context.category : "", message.toStdString()});
  }
}

// From InitProgram to ExitProgram: everything that runs inside the toolkit's application.
int runProgramWindow(const StartupProbe& probe, const QProcessEnvironment& userEnvironment) {
  trace(probe, "InitProgram");
  InitProgram();
  // ExitProgram runs after the event loop, on a normal end only: the failure path below
  // returns before it.
  trace(probe, "ExitProgram registered");

  // The desktop outlives the window: a handler's verdict may still be on its way.
  XdgDesktop systemDesktop(userEnvironment);
  Desktop& desktop = probe.desktop != nullptr ? *probe.desktop : systemDesktop;
  std::unique_ptr<MainWindow> window = createMainWindow(probe, desktop);
  if (!window) {
    QMessageBox::critical(nullptr, QStringLiteral(u"ZembroltQuorvane程序"),
                          QStringLiteral(u"启动窗口载入失败。"));
    return -1;
  }

  // Not 0 only when the toolkit ended the loop itself (its display connection lost, on some
  // versions): that is no normal end, and the code says so.
  const int code = showAndRun(*window, probe);
  // The window and its controls go first, the timers with them; then the exit hook.
  window.reset();
  trace(probe, "ExitProgram");
  ExitProgram();
  return code;
}

}  // namespace

int RunProgram() {
  qInstallMessageHandler(&quietMessages);
  return RunProgram(StartupProbe{});
}

int RunProgram(const StartupProbe& probe) {
  if (const std::optional<std::string> problem = processLimitProblem()) {
    std::fprintf(stderr, "zembroltquorvane: %s\n", problem->c_str());
    return -1;
  }
  // Children (the browser and its opener) get the environment as the user gave it; the
  // settings below are for this process's toolkit only.
  const QProcessEnvironment userEnvironment = QProcessEnvironment::systemEnvironment();
  const auto socketThere = [](const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
  };
  const std::vector<ToolkitSetting> settings = toolkitSettings(processEnvironment(), socketThere);
  for (const ToolkitSetting& setting : settings) {
    ::setenv(setting.name.c_str(), setting.value.c_str(), 1);
  }

  // The command line is not the toolkit's either: no argument changes how the program runs.
  int argc = 1;
  char programName[] = "zembroltquorvane";
  char* argv[] = {programName, nullptr};
  muteStderr();
  QApplication application(argc, argv);
  unmuteStderr();
  for (const ToolkitSetting& setting : settings) {
    if (!setting.whileStarting) {
      continue;
    }
    const QString name = QString::fromStdString(setting.name);
    if (userEnvironment.contains(name)) {
      ::setenv(setting.name.c_str(), qPrintable(userEnvironment.value(name)), 1);
    } else {
      ::unsetenv(setting.name.c_str());
    }
  }
  // Lets the desktop match the window to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZQ_APP_ID));
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    failStart(toolkitFailure(startMessages(), {}, processEnvironment()));
  }
  if (const std::optional<std::string> problem =
          screenProblem(screen->depth(), screen->devicePixelRatio())) {
    failStart(*problem);
  }
  recordingStart = false;

  const int code = runProgramWindow(probe, userEnvironment);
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
