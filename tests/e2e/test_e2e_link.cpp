// The link of the real program on a real X server: what a press opens and what the link then
// shows, with stand-in handlers (one that opens, one that refuses, one that hangs) and with a
// real browser from Debian's packages in a private home. Runs under tests/e2e/with-xsession.
#include <sys/stat.h>

#include <csignal>

#include "support/program_under_test.h"

using namespace zq::testing;

namespace {

constexpr QRgb kNormal = 0x0000FF, kHover = 0x0A246A, kVisited = 0x800000;
const QString kAddress = QStringLiteral("https://www.baidu.com/s?wd=Zembrolt");

void writeFile(const QString& path, const QByteArray& content, bool executable = false) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    qFatal("cannot write the fixture %s", qPrintable(path));
  }
  file.write(content);
  file.close();
  if (executable) {
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

// A private home and XDG tree in which text/html goes to `browserExec` (a desktop entry's Exec
// value), seeing only the system applications when `withSystem` is set.
QProcessEnvironment privateDesktop(const QString& root, const QByteArray& browserEntry,
                                   const QByteArray& defaults, bool withSystem) {
  writeFile(root + "/config/mimeapps.list", "[Default Applications]\n" + defaults);
  if (!browserEntry.isEmpty()) {
    writeFile(root + "/data/applications/standin-browser.desktop", browserEntry);
  }
  QProcessEnvironment env;
  env.insert("HOME", root + "/home");
  env.insert("XDG_CONFIG_HOME", root + "/config");
  env.insert("XDG_CONFIG_DIRS", root + "/etc-xdg");
  env.insert("XDG_DATA_HOME", root + "/data");
  env.insert("XDG_DATA_DIRS", withSystem ? QStringLiteral("/usr/share") : root + "/usr-share");
  QDir().mkpath(root + "/home");
  return env;
}

// A stand-in browser that records its arguments, one per line, and exits.
QByteArray recordingBrowser(const QString& root) {
  const QString script = root + "/browser";
  writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + root.toUtf8() + "/browser-args'\n",
            true);
  return "[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" + script.toUtf8() + " %u\n";
}

QStringList lines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Presses the link `count` times, each press a single click (moving a little between them, so
// that no two make a double click).
void pressLink(Program& program, int count) {
  for (int i = 0; i < count; ++i) {
    program.clickClient(kLink.center() + QPoint(i % 2 == 0 ? -30 : 30, 0));
  }
}

}  // namespace

class LinkEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  // A real click on the link launches the handler once with the search address; the text is
  // blue, then the hover colour under the pointer, then the visited colour once it leaves.
  void linkOpensTheSearchOnce() {
    Program program;
    QVERIFY(program.waitForWindow());
    program.pointAt({5, 5});
    QTRY_VERIFY(inLink(program.grabClient(), kNormal) > 20);
    QCOMPARE(inLink(program.grabClient(), kHover) + inLink(program.grabClient(), kVisited), 0);

    program.pointAt(kLink.center());
    QTRY_VERIFY(inLink(program.grabClient(), kHover) > 20);
    QCOMPARE(inLink(program.grabClient(), kNormal), 0);

    xdotool({"click", "1"});
    QTRY_COMPARE(program.launches().size(), 1);
    QTest::qWait(500);  // nothing more comes
    QCOMPARE(program.launches(), QStringList{kAddress});
    QVERIFY(inLink(program.grabClient(), kHover) > 20);

    program.pointAt({5, 5});
    QTRY_VERIFY(inLink(program.grabClient(), kVisited) > 20);
    QCOMPARE(inLink(program.grabClient(), kNormal) + inLink(program.grabClient(), kHover), 0);
    QCOMPARE(program.launches().size(), 1);
  }

  // One press, for each thing the default handler can do: the handler is asked first with
  // the address; when it refuses (no handler found: exit 4), the registered web command runs
  // with the address as its one argument; a handler still running when the grace period ends
  // (xdg-open waiting for its browser) counts as a launch. The link shows visited once the
  // pointer leaves only when something was launched; nothing reaches stderr; Esc ends the
  // program with 0 and nothing it started is left running.
  void pressOutcomes_data() {
    QTest::addColumn<QByteArray>("handler");
    QTest::addColumn<bool>("registered");  // a web command is registered
    QTest::addColumn<bool>("fallbackRuns");
    QTest::addColumn<bool>("visited");
    QTest::newRow("handler opens") << QByteArray("exit 0") << true << false << true;
    QTest::newRow("handler refuses, fallback runs") << QByteArray("exit 4") << true << true << true;
    QTest::newRow("handler refuses, nothing registered")
        << QByteArray("exit 4") << false << false << false;
    QTest::newRow("handler waits for its browser")
        << QByteArray("exec sleep 60") << true << false << true;
  }
  void pressOutcomes() {
    QFETCH(QByteArray, handler);
    QFETCH(bool, registered);
    QFETCH(bool, fallbackRuns);
    QFETCH(bool, visited);
    QTemporaryDir root;
    const QString home = root.path() + "/home";
    const QByteArray entry = registered ? recordingBrowser(root.path()) : QByteArray();
    Program program(
        {handler, privateDesktop(root.path(), entry,
                                 registered ? "text/html=standin-browser.desktop\n" : "", false)});
    QVERIFY(program.waitForWindow());
    program.pointAt(kLink.center());
    xdotool({"click", "1"});
    QTRY_COMPARE(program.launches(), QStringList{kAddress});  // the handler is asked first
    program.pointAt({5, 5});
    // The verdict is in by the end of the grace period.
    QTRY_VERIFY_WITH_TIMEOUT(inLink(program.grabClient(), visited ? kVisited : kNormal) > 20,
                             10000);
    QTest::qWait(2000);
    QCOMPARE(inLink(program.grabClient(), visited ? kNormal : kVisited), 0);
    QCOMPARE(lines(root.path() + "/browser-args"),
             fallbackRuns ? QStringList{kAddress} : QStringList());
    QCOMPARE(program.launches(), QStringList{kAddress});
    QCOMPARE(program.closeWithEscape(), 0);
    QTRY_COMPARE(processesWithHome(home).size(), 0);
    QCOMPARE(program.errors(), QByteArray());
  }

  // Fifty presses, whatever the handler does: every child is reaped.
  void fiftyPressesLeaveNoZombie_data() {
    QTest::addColumn<QByteArray>("handler");
    QTest::newRow("handler opens") << QByteArray("exit 0");
    QTest::newRow("handler refuses, fallback runs") << QByteArray("exit 4");
  }
  void fiftyPressesLeaveNoZombie() {
    QFETCH(QByteArray, handler);
    QTemporaryDir root;
    const QByteArray entry = recordingBrowser(root.path());
    Program program({handler, privateDesktop(root.path(), entry,
                                             "text/html=standin-browser.desktop\n", false)});
    QVERIFY(program.waitForWindow());
    pressLink(program, 50);
    QTRY_COMPARE_WITH_TIMEOUT(program.launches().size(), 50, 30000);
    if (handler != "exit 0") {
      QTRY_COMPARE_WITH_TIMEOUT(lines(root.path() + "/browser-args").size(), 50, 30000);
    }
    QTest::qWait(300);
    QCOMPARE(zombieChildren(program.pid()), 0);
    QCOMPARE(program.errors(), QByteArray());
  }

  // A FIFO, or a list far larger than any real one, where mimeapps.list is expected: a press
  // that falls back to the registered command leaves the window answering at once.
  void hostileListsDoNotHoldTheWindow_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("FIFO") << true;
    QTest::newRow("1 MB list, 20 data folders") << false;
  }
  void hostileListsDoNotHoldTheWindow() {
    QFETCH(bool, fifo);
    QTemporaryDir root;
    QProcessEnvironment env = privateDesktop(root.path(), {}, {}, false);
    const QString list = root.path() + "/config/mimeapps.list";
    QFile::remove(list);
    if (fifo) {
      QCOMPARE(::mkfifo(qPrintable(list), 0600), 0);
    } else {
      QByteArray huge = "[Default Applications]\ntext/html=";
      for (int i = 0; i < 78000; ++i) {
        huge += "app" + QByteArray::number(i) + ".desktop;";
      }
      writeFile(list, huge + "\n");
      QStringList dirs;
      for (int i = 0; i < 20; ++i) {
        dirs << root.path() + "/share" + QString::number(i);
      }
      env.insert("XDG_DATA_DIRS", dirs.join(':'));
    }
    Program program({"exit 4", env});
    QVERIFY(program.waitForWindow());
    program.pointAt(kLink.center());
    xdotool({"click", "1"});
    QTRY_COMPARE(program.launches().size(), 1);
    QCOMPARE(program.closeWithEscape(), 0);
  }

  // A real browser from Debian's packages (dillo), the default for web pages in a private
  // home: a press starts it through the system's xdg-open with exactly the address as its one
  // argument; with a refusing xdg-open first on PATH, the fallback starts it from its desktop
  // entry's Exec line. Every browser started is ended by its PID, and so is everything else
  // that runs in the private home (dillo leaves its plugin daemon, dpid, behind).
  void realBrowser_data() {
    QTest::addColumn<QByteArray>("handler");
    QTest::newRow("through xdg-open") << QByteArray();
    QTest::newRow("through the fallback") << QByteArray("exit 4");
  }
  void realBrowser() {
    QFETCH(QByteArray, handler);
    if (!QFileInfo::exists("/usr/bin/dillo") || !QFileInfo::exists("/usr/bin/xdg-open")) {
      QSKIP("needs Debian's dillo and xdg-utils (scripts/test installs them)");
    }
    QTemporaryDir root;
    const QString home = root.path() + "/home";
    Program program(
        {handler, privateDesktop(root.path(), {},
                                 "text/html=dillo.desktop\nx-scheme-handler/https=dillo.desktop\n"
                                 "x-scheme-handler/http=dillo.desktop\n",
                                 true)});
    QVERIFY(program.waitForWindow());
    program.pointAt(kLink.center());
    xdotool({"click", "1"});
    QTRY_COMPARE_WITH_TIMEOUT(processesWithHome(home, "dillo").size(), 1, 15000);
    const auto browsers = processesWithHome(home, "dillo");
    qInfo() << "browser argv:" << browsers.first();
    QCOMPARE(browsers.first().mid(1), QStringList{kAddress});
    // The verdict first (xdg-open waits for its browser: a launch once the grace period is
    // over), so that ending the browser cannot count as a refusal.
    QTest::qWait(2000 + 1000);
    for (qint64 pid : browsers.keys()) {
      ::kill(pid_t(pid), SIGKILL);
    }
    QTRY_COMPARE(processesWithHome(home, "dillo").size(), 0);
    QTest::qWait(500);
    QCOMPARE(processesWithHome(home, "dillo").size(), 0);  // nothing started it again
    // The browser's window is gone; ours shows the link visited.
    xdotool({"windowactivate", "--sync", program.window()});
    program.pointAt({5, 5});
    QTRY_VERIFY(inLink(program.grabClient(), kVisited) > 20);
    QCOMPARE(program.closeWithEscape(), 0);
    for (qint64 pid : processesWithHome(home).keys()) {
      ::kill(pid_t(pid), SIGKILL);
    }
    QTRY_COMPARE(processesWithHome(home).size(), 0);
  }
};

QTEST_MAIN(LinkEndToEndTest)
#include "test_e2e_link.moc"
