#pragma once
// The real program started from a test, in the X session the test runs in: waiting for its
// window, real input through xdotool, and the screen read back through the test's own X
// connection. The link never reaches a real browser unless a test asks for one: a stand-in
// xdg-open goes first on the program's PATH.

#include <QtTest>

#include <QGuiApplication>
#include <QScreen>

#include "support/layout.h"
#include "support/on_screen.h"
#include "support/pixels.h"
#include "support/processes.h"
#include "support/ring.h"

namespace zq::testing {

constexpr QRect kLink = kLinkRect;
constexpr auto kTitle = "ZembroltQuorvane";

inline QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
  }
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

inline QString xdotool(const QStringList& args) {
  return run("xdotool", args);
}

// The area of X window `window` in screen pixels. xwininfo, not xdotool's getwindowgeometry:
// that adds a window manager's frame offset once too often.
inline QRect clientArea(const QString& window) {
  const QString info = run("xwininfo", {"-id", window});
  auto field = [&](const QString& label) {
    const QRegularExpression re(label + R"(:\s+(-?\d+))");
    return re.match(info).captured(1).toInt();
  };
  return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
          field("Height")};
}

// How many pixels of the link's area show exactly `colour`.
inline int inLink(const QImage& client, QRgb colour) {
  return countPixels(client, kLink, colour);
}

// How the program is started.
struct ProgramOptions {
  // The stand-in xdg-open's last command, after it has recorded its arguments; empty: no
  // stand-in, the system's own xdg-open.
  QByteArray handler = "exit 0";
  // Extra environment, and what to take out of it.
  QProcessEnvironment extra = {};
  QStringList remove = {};
  // A command that starts the program (its path is appended), such as a protocol tracer.
  QStringList launcher = {};
};

class Program {
 public:
  explicit Program(const ProgramOptions& options = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!options.handler.isEmpty()) {
      const QString bin = stage_.path() + "/bin";
      QDir().mkpath(bin);
      QFile standIn(bin + "/xdg-open");
      if (!standIn.open(QIODevice::WriteOnly)) {
        qFatal("cannot write the stand-in xdg-open");
      }
      standIn.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + launchLog().toUtf8() + "\"\n" +
                    options.handler + "\n");
      standIn.close();
      standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      env.insert("PATH", bin + ':' + env.value("PATH"));
    }
    env.remove("BROWSER");
    env.remove("DEFAULT_BROWSER");
    env.insert(options.extra);
    for (const QString& name : options.remove) {
      env.remove(name);
    }
    process_.setProcessEnvironment(env);
    if (options.launcher.isEmpty()) {
      process_.setProgram(ZQ_PROGRAM);
    } else {
      process_.setProgram(options.launcher.first());
      process_.setArguments(options.launcher.mid(1) << ZQ_PROGRAM);
    }
    process_.start();
  }
  ~Program() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  qint64 pid() const { return process_.processId(); }
  QString stage() const { return stage_.path(); }
  // Each of the program's threads with its calls, from gdb where it is installed: a failure
  // then shows whether the program was stuck in a call or idle in its event loop.
  QString threads() const {
    if (QStandardPaths::findExecutable("gdb").isEmpty()) {
      return "(gdb is not installed)";
    }
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start("gdb",
              {"-p", QString::number(pid()), "-batch", "-nx", "-ex", "thread apply all bt 20"});
    if (!gdb.waitForFinished(60000)) {
      gdb.kill();
      gdb.waitForFinished();
    }
    QStringList calls;
    for (const QString& line : QString::fromUtf8(gdb.readAll()).split('\n')) {
      if (line.startsWith("Thread ") || line.startsWith('#') || line.contains("ptrace")) {
        calls << line;
      }
    }
    return calls.isEmpty() ? "(gdb could not attach)" : calls.join('\n');
  }

  // What the program wrote to stderr so far.
  QByteArray errors() {
    errors_ += process_.readAllStandardError();
    return errors_;
  }
  // Waits until the window is mapped and managed; false if it never is.
  bool waitForWindow() {
    for (int i = 0; i < 200; ++i) {
      const QString ids = xdotool({"search", "--onlyvisible", "--name", kTitle});
      if (!ids.isEmpty()) {
        window_ = ids.split('\n').first();
        if (!run("xprop", {"-id", window_, "_NET_FRAME_EXTENTS"}).contains("not found")) {
          xdotool({"windowactivate", "--sync", window_});
          placed_ = client();
          return true;
        }
      }
      QTest::qWait(50);
    }
    return false;
  }

  const QString& window() const { return window_; }

  QString launchLog() const { return stage_.path() + "/launches"; }
  QStringList launches() const {
    QFile log(launchLog());
    if (!log.open(QIODevice::ReadOnly)) {
      return {};
    }
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  // Client area in screen pixels.
  QRect client() const { return clientArea(window_); }

  // Read through this process's own X connection, at the place the window was shown (the
  // tests never move it): no helper process per sample, so sampling takes a millisecond or two.
  QImage grabClient() const {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, placed_.x(), placed_.y(), placed_.width(), placed_.height())
        .toImage();
  }

  // The ring positions (1..8) that show plain grey at their disc centre, e.g. "3".
  QString hiddenRing() const {
    const QImage shot = grabClient();
    return QString::fromStdString(zq::testing::hiddenRing(
        [&](std::size_t k) { return isGrey(shot.pixel(zq::testing::kDiscCentres[k])); }));
  }

  void pointAt(QPoint at) {
    const QRect c = client();
    xdotool(
        {"mousemove", "--sync", QString::number(c.x() + at.x()), QString::number(c.y() + at.y())});
  }

  void clickClient(QPoint at) {
    const QRect c = client();
    xdotool({"mousemove", QString::number(c.x() + at.x()), QString::number(c.y() + at.y()), "click",
             "1"});
  }

  // Presses Esc and waits for the program to end; its exit code, or -1000 when it did not end
  // normally.
  int closeWithEscape() {
    xdotool({"key", "Escape"});
    int code = -1000;
    return waitForExit(&code) ? code : -1000;
  }

  bool waitForExit(int* code) {
    if (!process_.waitForFinished(15000)) {
      return false;
    }
    *code = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1000;
    return true;
  }

 private:
  QTemporaryDir stage_;
  QProcess process_;
  QString window_;
  QRect placed_;
  QByteArray errors_;
};

}  // namespace zq::testing
