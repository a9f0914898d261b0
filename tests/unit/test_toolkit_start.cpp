// What the program makes of the toolkit's start: the one line that names why it failed, from
// the messages the toolkit really gives; the settings it is given for its own start; the
// screens it cannot draw on.
#include <QtTest>

#include <map>

#include "program/toolkit_start.h"

using namespace zq;

namespace {

using Env = std::map<std::string, std::string>;

// Builds an environment lookup from "NAME=value" strings. The text before the first '=' is the
// name and the rest is the value, so "DBUS_SESSION_BUS_ADDRESS=unix:path=/b" keeps "unix:path=/b".
// A later duplicate name overwrites an earlier one.
EnvLookup lookup(const QStringList& settings) {
  Env env;
  for (const QString& setting : settings) {
    env[setting.section('=', 0, 0).toStdString()] = setting.section('=', 1).toStdString();
  }
  // The map is captured by value, so the returned lookup stays valid after this function returns.
  return [env](std::string_view name) -> std::optional<std::string> {
    const auto it = env.find(std::string(name));
    // An empty value reads as unset, so "DISPLAY=" would behave like no DISPLAY at all.
    return it != env.end() && !it->second.empty() ? std::optional(it->second) : std::nullopt;
  };
}

// Messages as "category|text", in the order the toolkit gave them.
std::vector<ToolkitMessage> messages(const QStringList& lines) {
  std::vector<ToolkitMessage> list;
  for (const QString& line : lines) {
    // The category is the text before the first '|'. A line beginning with '|', like the
    // wl_display rows, gets an empty category.
    list.push_back({line.section('|', 0, 0).toStdString(), line.section('|', 1).toStdString()});
  }
  return list;
}

// The toolkit's last word when no platform started.
const QString kCatchAll = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, vnc, wayland.");
// Kept in "category|text" form so that messages() can split it like the other rows.
const QString kXcbNotLoaded = QStringLiteral(
    "qt.qpa.plugin|Could not load the Qt platform plugin \"xcb\" in \"\" even though it was "
    "found.");
const QString kWaylandNotLoaded = QStringLiteral(
    "qt.qpa.plugin|Could not load the Qt platform plugin \"wayland\" in \"\" even though it was "
    "found.");

}  // namespace

// Each _data slot fills a table, and QtTest runs the slot of the same name once for each row.
class ToolkitStartTest : public QObject {
  Q_OBJECT

 private slots:
  // The messages are the toolkit's own, as it gives them on a failed start.
  void failureLine_data() {
    // The columns are the environment, the messages given before the fatal one, the fatal text
    // itself, and the expected single line.
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("fatal");
    QTest::addColumn<QString>("line");
    QTest::newRow("X server not answering")
        << QStringList{"DISPLAY=:57"}
        << QStringList{"qt.qpa.xcb|could not connect to display :57", kXcbNotLoaded} << kCatchAll
        << "cannot connect to the X server at :57";
    // The xcb message ends with an empty display name, and DISPLAY is unset, so the line says no
    // display is named.
    QTest::newRow("no display named")
        << QStringList{} << QStringList{"qt.qpa.xcb|could not connect to display ", kXcbNotLoaded}
        << kCatchAll << "no X display is named (DISPLAY is not set)";
    QTest::newRow("Wayland asked, no compositor")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-1"}
        << QStringList{"|Failed to create wl_display (No such file or directory)",
                       kWaylandNotLoaded}
        << kCatchAll << "no Wayland compositor at wayland-1";
    // Both failures are reported, joined by "; " in the order their messages arrived: Wayland
    // first, then X.
    QTest::newRow("stale WAYLAND_DISPLAY, then no X: both causes")
        << QStringList{"WAYLAND_DISPLAY=wayland-9"}
        << QStringList{"|Failed to create wl_display (No such file or directory)",
                       kWaylandNotLoaded, "qt.qpa.xcb|could not connect to display ", kXcbNotLoaded}
        << kCatchAll
        << "no Wayland compositor at wayland-9; no X display is named (DISPLAY is not set)";
    QTest::newRow("unknown platform")
        << QStringList{"QT_QPA_PLATFORM=nonsense"}
        << QStringList{"qt.qpa.plugin|Could not find the Qt platform plugin \"nonsense\" in \"\""}
        << kCatchAll << "the platform \"nonsense\" is not installed";
    QTest::newRow("no platform named")
        << QStringList{"QT_QPA_PLATFORM=:"} << QStringList{} << kCatchAll
        << "cannot show the window: no platform of the toolkit "
           "could start";
    // With a fatal text other than the catch-all, the line quotes it after "cannot show the
    // window: ". The earlier runtime-directory warning is not mentioned.
    QTest::newRow("a platform's own fatal word")
        << QStringList{"QT_QPA_PLATFORM=eglfs"}
        << QStringList{"default|QStandardPaths: wrong permissions on runtime directory /tmp"}
        << "Could not find DRM device!"
        << "cannot show the window: Could not find DRM device!";
    // With no fatal text, the expected line quotes the first of the three messages, not the later
    // screen complaints.
    QTest::newRow("started without a screen: the platform's complaint")
        << QStringList{"QT_QPA_PLATFORM=linuxfb"}
        << QStringList{"default|Unable to figure out framebuffer device. Specify it manually.",
                       "default|linuxfb: Failed to initialize screen",
                       "default|no screens available, assuming 24-bit color"}
        << QString()
        << "cannot show the window: Unable to figure out framebuffer device. Specify it manually.";
  }

  void failureLine() {
    QFETCH(QStringList, env);
    QFETCH(QStringList, before);
    QFETCH(QString, fatal);
    QFETCH(QString, line);
    // The fatal text and the parsed messages go to toolkitFailure together with the row's
    // environment.
    const std::string got = toolkitFailure(messages(before), fatal.toStdString(), lookup(env));
    QCOMPARE(QString::fromStdString(got), line);
  }

  void settings_data() {
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<bool>("userBus");
    // Each expected entry is rendered by settings() as NAME=value, with " (while starting)"
    // appended for settings flagged whileStarting.
    QTest::addColumn<QStringList>("settings");  // NAME=value, in order
    QTest::newRow("a session with its bus named")
        << QStringList{"DISPLAY=:0", "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1/bus",
                       "XDG_RUNTIME_DIR=/run/user/1"}
        << true << QStringList{"QT_XCB_NO_MITSHM=1"};
    QTest::newRow("the user bus, found by the D-Bus library itself")
        << QStringList{"DISPLAY=:0", "XDG_RUNTIME_DIR=/run/user/1"} << true
        << QStringList{"QT_XCB_NO_MITSHM=1"};
    // The user bus is reported absent, so the bus address is pointed at /dev/null and the desktop
    // portal is turned off.
    QTest::newRow("no bus at all: none may be started")
        << QStringList{"DISPLAY=:0", "XDG_RUNTIME_DIR=/run/user/1"} << false
        << QStringList{"DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null", "QT_NO_XDG_DESKTOP_PORTAL=1",
                       "QT_XCB_NO_MITSHM=1"};
    // Without XDG_RUNTIME_DIR, userBus is true, yet the bus and portal are still disabled. TMPDIR
    // is also set, but only for the start.
    QTest::newRow("no runtime folder: no bus, and no folder made while starting")
        << QStringList{"DISPLAY=:0"} << true
        << QStringList{"DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null", "QT_NO_XDG_DESKTOP_PORTAL=1",
                       "QT_XCB_NO_MITSHM=1", "TMPDIR=/dev/null (while starting)"};
    // Every relevant variable is already set by the user, so no setting is produced, not even
    // QT_XCB_NO_MITSHM.
    QTest::newRow("the user's own choice stays")
        << QStringList{"DISPLAY=host:0", "QT_XCB_NO_MITSHM=0",
                       "DBUS_SESSION_BUS_ADDRESS=unix:path=/b", "XDG_RUNTIME_DIR=/run/user/1"}
        << true << QStringList{};
  }

  void settings() {
    QFETCH(QStringList, env);
    QFETCH(bool, userBus);
    QFETCH(QStringList, settings);
    QStringList got;
    std::string askedFor;
    // Records the last path it was asked about and answers with the row's userBus value.
    const auto busThere = [&](const std::string& path) {
      askedFor = path;
      return userBus;
    };
    for (const ToolkitSetting& setting : toolkitSettings(lookup(env), busThere)) {
      got << QString::fromStdString(setting.name + '=' + setting.value +
                                    (setting.whileStarting ? " (while starting)" : ""));
    }
    QCOMPARE(got, settings);
    // Checked only when the probe was called. The path is XDG_RUNTIME_DIR plus "/bus", so
    // "/run/user/1" gives "/run/user/1/bus".
    if (!askedFor.empty()) {
      QCOMPARE(askedFor, std::string("/run/user/1/bus"));
    }
  }

  void screens_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<double>("ratio");
    // A non-empty problem is matched as a substring of the returned message.
    QTest::addColumn<QString>("problem");  // empty: none
    QTest::newRow("true colour") << 24 << 1.0 << QString();
    QTest::newRow("high colour") << 16 << 1.0 << QString();
    QTest::newRow("15 bits") << 15 << 1.0 << QString();
    QTest::newRow("palette") << 8 << 1.0 << "the screen has 8 bits a pixel";
    QTest::newRow("half scale") << 24 << 0.5 << QString();
    // A scale factor of 0.01 is expected to be reported together with the pixel size it leaves.
    QTest::newRow("a speck") << 24 << 0.01 << "a scale factor of 0.01 leaves it 5 x 3 pixels";
  }

  void screens() {
    QFETCH(int, depth);
    QFETCH(double, ratio);
    QFETCH(QString, problem);
    const std::optional<std::string> got = screenProblem(depth, ratio);
    // No problem is expected, so screenProblem must return nullopt. If it does not, its message is
    // shown in the failure.
    if (problem.isEmpty()) {
      QVERIFY2(!got, got ? got->c_str() : "");
    } else {
      QVERIFY(got);
      // contains() pins only part of the message, so wording around it may change without failing
      // the test.
      QVERIFY2(QString::fromStdString(*got).contains(problem), got->c_str());
    }
  }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, so these tests run without starting any GUI
// platform.
QTEST_GUILESS_MAIN(ToolkitStartTest)
#include "test_toolkit_start.moc"
