// The real program on a real X server with a window manager, driven by real input (xdotool)
// and checked by reading the screen back. Runs under tests/e2e/with-xsession.
#include <QtTest>

#include <xcb/xcb.h>

#include "support/program_under_test.h"
#include "support/ring_watch.h"

using namespace zq::testing;

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void closing_data() {
    QTest::addColumn<QStringList>("how");
    QTest::newRow("Esc") << QStringList{"xdotool", "key", "Escape"};
    QTest::newRow("Alt+F4") << QStringList{"xdotool", "key", "alt+F4"};
    QTest::newRow("close request from the window manager")
        << QStringList{"wmctrl", "-i", "-c", "WINDOW"};
  }

  void closing() {
    QFETCH(QStringList, how);
    Program program;
    QVERIFY(program.waitForWindow());
    how.replaceInStrings("WINDOW", program.window());
    run(how.takeFirst(), how);
    int code = 0;
    QVERIFY(program.waitForExit(&code));
    QCOMPARE(code, 0);
  }

  void fixedSizeAndCentred() {
    Program program;
    QVERIFY(program.waitForWindow());
    const QString hints = run("xprop", {"-id", program.window(), "WM_NORMAL_HINTS"});
    QVERIFY2(hints.contains("program specified minimum size: 492 by 257"), qPrintable(hints));
    QVERIFY2(hints.contains("program specified maximum size: 492 by 257"), qPrintable(hints));

    // Motif hints: the functions the window offers are move, resize (impossible at a fixed
    // size) and close; no minimise (8) and no maximise (16).
    const QString motif = run("xprop", {"-id", program.window(), "_MOTIF_WM_HINTS"});
    const QStringList fields = motif.section('=', 1).split(',');
    QVERIFY2(fields.size() >= 2, qPrintable(motif));
    const uint functions = fields[1].trimmed().toUInt(nullptr, 16);
    QCOMPARE(functions & 0x18u, 0u);
    QVERIFY(functions & 0x20u);

    // The window manager refuses a resize (--sync would wait for a change that never comes).
    xdotool({"windowsize", program.window(), "700", "500"});
    QTest::qWait(300);
    QCOMPARE(program.client().size(), QSize(492, 257));

    // Centred by the outer 498 x 282 size on the 1024 x 768 screen: the frame's top-left.
    const QStringList extents =
        run("xprop", {"-id", program.window(), "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    QCOMPARE(extents.size(), 4);
    const QRect c = program.client();
    QCOMPARE(QPoint(c.x() - extents[0].trimmed().toInt(), c.y() - extents[2].trimmed().toInt()),
             QPoint(263, 243));
  }

  // The window names the class that the desktop entry's StartupWMClass matches, so the desktop
  // shows the entry's name and icon for it.
  void matchesItsDesktopEntry() {
    QFile entry(ZQ_DESKTOP_ENTRY);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString wmClass = QRegularExpression("(?m)^StartupWMClass=(.*)$")
                                .match(QString::fromUtf8(entry.readAll()))
                                .captured(1);
    QVERIFY(!wmClass.isEmpty());
    Program program;
    QVERIFY(program.waitForWindow());
    const QString classes = run("xprop", {"-id", program.window(), "WM_CLASS"});
    QVERIFY2(classes.endsWith(", \"" + wmClass + "\""), qPrintable(classes));
  }

  // Clicking the button makes exactly one cell go blank, and the blank cell runs clockwise,
  // judged as what the program drew (on this server nothing comes between): each look keeps
  // when it left and when its answer came, so that neither this process held up nor the
  // program catching up after a hold-up (its late ticks come together) passes for a skipped
  // step, and a step skipped on time or a step back still fails.
  void chaserRunsClockwise() {
    Program program;
    QVERIFY(program.waitForWindow());
    QCOMPARE(program.hiddenRing(), QString());
    program.clickClient(kButtonRect.center());
    QTRY_VERIFY(!program.hiddenRing().isEmpty());

    QList<RingLook> looks;
    RingVerdict verdict;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && verdict.steps < 16) {
      const double sent = double(clock.nsecsElapsed()) / 1e6;
      const QString hidden = program.hiddenRing();
      looks << RingLook{sent, double(clock.nsecsElapsed()) / 1e6, hidden};
      if (looks.size() % 50 == 0) {
        verdict = judgeDrawn(looks);
      }
      QCoreApplication::processEvents();
    }
    verdict = judgeDrawn(looks);
    QVERIFY2(verdict.runs(16), qPrintable(verdict.summary()));

    // A second click freezes the ring.
    program.clickClient(kButtonRect.center());
    QTest::qWait(150);
    const QString frozen = program.hiddenRing();
    QTest::qWait(400);
    QCOMPARE(program.hiddenRing(), frozen);
    QCOMPARE(program.closeWithEscape(), 0);
  }

  // Minimised by the window manager while the chaser runs, the program keeps stepping; once
  // restored, the screen shows one gap, still running clockwise. Whether the gap moved is
  // judged only where the time away was clearly not whole rounds of eight steps (measured, as a
  // loaded machine stretches it); otherwise the minimising is tried again, away for a
  // different time, so that a steady overhead cannot make every try a whole round.
  void chaserRunsOnWhileMinimised() {
    Program program;
    QVERIFY(program.waitForWindow());
    program.clickClient(kButtonRect.center());
    QTRY_VERIFY(!program.hiddenRing().isEmpty());
    bool judged = false;
    for (const int waitMs : {450, 250, 650, 350, 550}) {
      QElapsedTimer away;
      const QString before = program.hiddenRing();
      away.start();
      xdotool({"windowminimize", "--sync", program.window()});
      QTest::qWait(waitMs);
      xdotool({"windowactivate", "--sync", program.window()});
      QTRY_VERIFY(program.hiddenRing().size() == 1);
      const QString after = program.hiddenRing();
      const qint64 steps = away.elapsed() / 100;
      if (steps % 8 >= 2 && steps % 8 <= 6) {
        QVERIFY2(after != before, qPrintable(before + " -> " + after));
        judged = true;
        break;
      }
    }
    QVERIFY2(judged, "every time away was about whole rounds");
    const QString now = program.hiddenRing();
    QTRY_VERIFY(program.hiddenRing() != now);
    QCOMPARE(program.hiddenRing().size(), 1);
    QCOMPARE(program.closeWithEscape(), 0);
  }

  // Another client destroys the window outright (XDestroyWindow): the program ends as after a
  // close, exit code 0, instead of living on without a window.
  void destroyedByAnotherClient() {
    Program program;
    QVERIFY(program.waitForWindow());
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11 != nullptr);
    xcb_destroy_window(x11->connection(), program.window().toUInt());
    xcb_flush(x11->connection());
    int code = 0;
    QVERIFY(program.waitForExit(&code));
    QCOMPARE(code, 0);
  }

  // The X server goes away under the running program (on a display of its own): the program
  // ends at once, as the toolkit ends it, without a hang and, in the sanitizer build, without a
  // leak report.
  void endsWhenTheXServerDies() {
    QProcess xvfb;
    // -noreset: otherwise the server resets each time its last client leaves (the probes
    // below), and a connection that comes in the middle of a reset is dropped.
    xvfb.start("Xvfb",
               {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "800x600x24"});
    QVERIFY(xvfb.waitForStarted());
    QVERIFY(xvfb.waitForReadyRead(20000));
    const QString display = ':' + QString::fromUtf8(xvfb.readLine()).trimmed();
    QTRY_VERIFY(!run("env", {"DISPLAY=" + display, "xdotool", "getdisplaygeometry"}).isEmpty());
    QProcessEnvironment env;
    env.insert("DISPLAY", display);
    Program program({.extra = env});
    QTRY_VERIFY2_WITH_TIMEOUT(
        !run("env", {"DISPLAY=" + display, "xdotool", "search", "--onlyvisible", "--name", kTitle})
             .isEmpty(),
        program.errors().constData(), 15000);
    QTest::qWait(300);  // a few ticks of the chaser's idle timers
    xvfb.kill();
    xvfb.waitForFinished();
    int code = 0;
    QVERIFY2(program.waitForExit(&code), "the program outlived its X server");
    QCOMPARE(code, 1);
    QVERIFY2(!program.errors().contains("LeakSanitizer"), program.errors().constData());
  }

  // Without a session bus (a bare X session), none is started for the program: nothing is
  // written under a fresh home or runtime folder, and no process is left once it has ended.
  void noSessionBusStartsNone() {
    QTemporaryDir root;
    QProcessEnvironment env;
    env.insert("HOME", root.path() + "/home");
    env.insert("XDG_RUNTIME_DIR", root.path() + "/runtime");
    QDir().mkpath(root.path() + "/home");
    QDir().mkpath(root.path() + "/runtime");
    Program program({"exit 0", env, {"DBUS_SESSION_BUS_ADDRESS"}});
    QVERIFY(program.waitForWindow());
    QCOMPARE(program.closeWithEscape(), 0);
    QCOMPARE(QDir(root.path() + "/home")
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    QCOMPARE(QDir(root.path() + "/runtime")
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    QTest::qWait(300);
    QCOMPARE(processesWithHome(root.path() + "/home", "dbus-launch").size(), 0);
    QCOMPARE(processesWithHome(root.path() + "/home", "dbus-daemon").size(), 0);
  }

  // The browser's opener gets the environment the program was started with, exactly: what the
  // program sets for its own toolkit (no session bus, no runtime folder) stays its own. And
  // without XDG_RUNTIME_DIR nothing is written, not even the toolkit's runtime folder in TMPDIR.
  void childrenGetTheUsersEnvironment() {
    QTemporaryDir root;
    QDir().mkpath(root.path() + "/tmp");
    QProcessEnvironment env;
    env.insert("TMPDIR", root.path() + "/tmp");
    const QString seen = root.path() + "/seen";
    Program program({"env > '" + seen.toUtf8() + "'; exit 0",
                     env,
                     {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"}});
    QVERIFY(program.waitForWindow());
    program.clickClient(kLink.center());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(seen).size() > 0, 10000);
    QCOMPARE(program.closeWithEscape(), 0);
    QFile file(seen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList child = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // What a shell (the stand-in's, or the one running this test) adds of its own.
    const auto shellsOwn = [](const QString& line) {
      return line.startsWith("PWD=") || line.startsWith("SHLVL=") || line.startsWith("_=");
    };
    child.removeIf(shellsOwn);
    QProcessEnvironment given = QProcessEnvironment::systemEnvironment();
    given.remove("BROWSER");
    given.remove("DEFAULT_BROWSER");
    given.remove("DBUS_SESSION_BUS_ADDRESS");
    given.remove("XDG_RUNTIME_DIR");
    given.insert(env);
    given.insert("PATH", program.stage() + "/bin:" + given.value("PATH"));
    QStringList expected = given.toStringList();
    expected.removeIf(shellsOwn);
    child.sort();
    expected.sort();
    QCOMPARE(child, expected);
    QCOMPARE(QDir(root.path() + "/tmp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
  }

  // Under a limit that leaves the toolkit no room for its threads or its descriptors, start-up
  // ends with one line and -1 instead of waiting forever on a black window or dying in an
  // assertion; with room enough, the window comes up.
  void startUpUnderResourceLimits_data() {
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("window");
    QTest::newRow("100 MB") << "-v 100000" << false;
    QTest::newRow("400 MB") << "-v 400000" << true;
    QTest::newRow("6 descriptors") << "-n 6" << false;
    QTest::newRow("7 descriptors") << "-n 7" << false;
    QTest::newRow("8 descriptors") << "-n 8" << true;
  }
  void startUpUnderResourceLimits() {
    QFETCH(QString, limit);
    QFETCH(bool, window);
#if defined(__SANITIZE_ADDRESS__)
    if (limit.startsWith("-v")) {
      QSKIP("AddressSanitizer reserves far more address space than any of these limits");
    }
    if (limit.startsWith("-n")) {
      // Its own descriptors take the room, and with few left its checks misfire: at 6, two
      // starts of 60 ended with a vptr error on the start-up probe's std::thread state, whose
      // vptr was valid.
      QSKIP("the sanitizers' runtime needs descriptors of its own");
    }
#endif
    QProcess limited;
    // Only the standard three descriptors open, whatever this process leaves to its children:
    // a limit of n leaves n - 3 free.
    limited.start("bash", {"-c",
                           "for fd in $(ls /proc/$$/fd); do [ \"$fd\" -gt 2 ] && "
                           "eval \"exec $fd>&-\"; done; ulimit $1 && exec \"$0\"",
                           ZQ_PROGRAM, limit});
    if (window) {
      // Until the window shows or the program ends: a start that failed says why. (Generous:
      // a busy machine starts it late, not wrong.)
      QString id;
      QTRY_VERIFY_WITH_TIMEOUT(
          limited.state() == QProcess::NotRunning ||
              !(id = xdotool({"search", "--onlyvisible", "--name", kTitle})).isEmpty(),
          60000);
      if (id.isEmpty()) {
        QFAIL(qPrintable(QString("no window; exit %1: %2")
                             .arg(limited.exitCode())
                             .arg(QString::fromUtf8(limited.readAllStandardError()))));
      }
      // Painted, not a black window: the window's grey is there (as generous: a late paint is
      // no black window).
      const auto corner = [&] {
        return QGuiApplication::primaryScreen()->grabWindow(id.toUInt()).toImage().pixel(2, 2);
      };
      QTRY_VERIFY_WITH_TIMEOUT(isGrey(corner()), 60000);
      xdotool({"key", "Escape"});
    }
    QVERIFY2(limited.waitForFinished(15000), "start-up hung");
    QCOMPARE(limited.exitStatus(), QProcess::NormalExit);
    QCOMPARE(limited.exitCode(), window ? 0 : 255);
    const QStringList lines =
        QString::fromUtf8(limited.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), window ? 0 : 1);
  }

  // While the ring runs, each step reaches the X server as one image and asks it nothing it
  // must wait for: over a hundred steps, read through a protocol tracer between the program
  // and the server, the images are one a step (two would let a compositor show the screen
  // between them) and the requests that have a reply stay far fewer than the steps. The
  // toolkit asked where the pointer was whenever a widget was shown in the window the pointer
  // last moved in, and waited for the server before painting over a shared-memory image.
  void stepsWaitForNoReply() {
    QTemporaryDir trace;
    int fake = 90;
    while (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(fake))) {
      ++fake;
    }
    const QString log = trace.path() + "/xtrace";
    Program program({.launcher = {"xtrace", "-n", "-d", qEnvironmentVariable("DISPLAY"), "-D",
                                  QString(":%1").arg(fake), "-o", log, "--"}});
    QVERIFY2(program.waitForWindow(), program.errors().constData());
    // The pointer moves over the window and its panels, then rests on the button.
    program.pointAt(kDiscCentres[0]);
    program.pointAt(kDiscCentres[4]);
    program.clickClient(kButtonRect.center());
    QTRY_VERIFY(!program.hiddenRing().isEmpty());
    const auto count = [&](const char* what) {
      QFile file(log);
      return file.open(QIODevice::ReadOnly) ? file.readAll().count(what) : -1;
    };
    const auto replies = [&] { return count(": Reply to "); };
    const auto images = [&] { return count("): PutImage "); };
    // Steps counted from the screen: each change of the gap is one.
    const int before = replies();
    const int imagesBefore = images();
    QVERIFY2(before > 0 && imagesBefore > 0, qPrintable(log));
    int steps = 0;
    QString last = program.hiddenRing();
    QElapsedTimer guard;
    guard.start();
    while (steps < 100 && guard.elapsed() < 60000) {
      const QString hidden = program.hiddenRing();
      if (hidden != last) {
        ++steps;
        last = hidden;
      }
      QTest::qWait(10);
    }
    const int during = replies() - before;
    const int sent = images() - imagesBefore;
    QVERIFY2(sent >= steps && sent < steps * 3 / 2,
             qPrintable(QString("%1 images over %2 steps").arg(sent).arg(steps)));
    QVERIFY2(during < steps / 10,
             qPrintable(QString("%1 replies over %2 steps").arg(during).arg(steps)));
    QCOMPARE(program.closeWithEscape(), 0);
  }

  // Esc with Shift or Ctrl held is not Esc: the window stays. Plain Esc then closes it.
  void modifiedEscapeDoesNotClose() {
    Program program;
    QVERIFY(program.waitForWindow());
    xdotool({"key", "shift+Escape"});
    xdotool({"key", "ctrl+Escape"});
    QTest::qWait(500);
    QVERIFY(!xdotool({"search", "--onlyvisible", "--name", kTitle}).isEmpty());
    QCOMPARE(program.closeWithEscape(), 0);
  }
};

QTEST_MAIN(EndToEndTest)
#include "test_e2e_window.moc"
