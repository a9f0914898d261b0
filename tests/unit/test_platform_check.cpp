// What is checked before the toolkit starts: which platform the toolkit would take and whether
// it can show a window there, over fake probes.
#include <QtTest>

#include <map>

#include "app/platform_check.h"

using namespace zq;

// Lets std::optional<std::string> be held in a QVariant by the test framework.
Q_DECLARE_METATYPE(std::optional<std::string>)

namespace {

using Env = std::map<std::string, std::string>;

// A machine with an X server at :0, a Wayland compositor at wayland-0, the usual plugins and
// threads to spare, unless a test says otherwise.
PlatformProbes fakeProbes(const Env& env, bool threads = true) {
  PlatformProbes probes;
  probes.env = [env](std::string_view name) -> std::optional<std::string> {
    const auto it = env.find(std::string(name));
    // A variable set to an empty string reads as unset, so the probes treat the two alike.
    return it != env.end() && !it->second.empty() ? std::optional(it->second) : std::nullopt;
  };
  // Only ":0" answers, so any other display, such as ":7" or ":5", gives a problem naming it.
  probes.xServerAnswers = [](std::string_view display) { return display == ":0"; };
  probes.waylandAnswers = [](std::string_view socket) { return socket == "wayland-0"; };
  // "nonsense" is not among these, which produces the "is not installed" problem.
  probes.pluginInstalled = [](std::string_view platform) {
    return platform == "xcb" || platform == "offscreen" || platform == "wayland" ||
           platform == "eglfs";
  };
  // threads is captured by value; false makes every thread probe fail.
  probes.threadStarts = [threads] { return threads; };
  return probes;
}

}  // namespace

class PlatformCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void platformProblem_data() {
    QTest::addColumn<QStringList>("env");  // NAME=value, ...
    QTest::addColumn<QString>("problem");  // empty: none; else a part of the line
    QTest::newRow("X display") << QStringList{"DISPLAY=:0"} << QString();
    QTest::newRow("no display at all") << QStringList{} << "DISPLAY is not set";
    QTest::newRow("X server not answering") << QStringList{"DISPLAY=:7"} << "DISPLAY=:7";
    QTest::newRow("Wayland session") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QString();
    QTest::newRow("stale WAYLAND_DISPLAY, no X")
        << QStringList{"WAYLAND_DISPLAY=wayland-9"} << "DISPLAY is not set";
    QTest::newRow("stale WAYLAND_DISPLAY, X there")
        << QStringList{"WAYLAND_DISPLAY=wayland-9", "DISPLAY=:0"} << QString();
    QTest::newRow("offscreen") << QStringList{"QT_QPA_PLATFORM=offscreen"} << QString();
    QTest::newRow("nonsense platform")
        << QStringList{"QT_QPA_PLATFORM=nonsense", "DISPLAY=:0"} << "\"nonsense\" is not installed";
    QTest::newRow("wayland asked, no compositor")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-9", "DISPLAY=:0"}
        << "WAYLAND_DISPLAY=wayland-9";
    QTest::newRow("a list: the first that works")
        << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"} << QString();
    QTest::newRow("a list: none works, the first problem said")
        << QStringList{"QT_QPA_PLATFORM=nonsense;xcb"} << "\"nonsense\" is not installed";
    QTest::newRow("xcb:display option, DISPLAY unset")
        << QStringList{"QT_QPA_PLATFORM=xcb:display=:0"} << QString();
    QTest::newRow("xcb:display option not answering")
        << QStringList{"QT_QPA_PLATFORM=xcb:display=:5", "DISPLAY=:0"} << "DISPLAY=:5";
    QTest::newRow("installed platform left to the toolkit")
        << QStringList{"QT_QPA_PLATFORM=eglfs"} << QString();
  }

  void platformProblem() {
    QFETCH(QStringList, env);
    QFETCH(QString, problem);
    Env vars;
    for (const QString& setting : env) {
      // The name is the text before the first '=' and the value everything after it, so
      // "QT_QPA_PLATFORM=xcb:display=:0" keeps "xcb:display=:0" whole.
      vars[setting.section('=', 0, 0).toStdString()] = setting.section('=', 1).toStdString();
    }
    const std::optional<std::string> found = zq::platformProblem(fakeProbes(vars));
    if (problem.isEmpty()) {
      // When no problem is expected, the message shows the unexpected one.
      QVERIFY2(!found, found ? found->c_str() : "");
    } else {
      QVERIFY(found);
      // The expected text only has to appear somewhere in the line, not match it exactly.
      QVERIFY2(QString::fromStdString(*found).contains(problem), found->c_str());
      QVERIFY(found->find('\n') == std::string::npos);  // one line
    }
  }

  void noThreadsIsAProblem() {
    const std::optional<std::string> found =
        zq::platformProblem(fakeProbes({{"DISPLAY", ":0"}}, false));
    QVERIFY(found && found->find("thread") != std::string::npos);
  }
};

QTEST_GUILESS_MAIN(PlatformCheckTest)
#include "test_platform_check.moc"
