// The real program on one desktop of the table in tests/CMakeLists.txt (see e2e/with-desktop):
// real input through xdotool, and what the desktop really presents read back from the X server
// it runs on, one sample at a time from this process's own connection.
#include <QtTest>

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QScreen>

#include "support/on_screen.h"
#include "support/program_under_test.h"

using namespace zq::testing;

namespace {

QImage grabScreen() {
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QImage grab(const QRect& area) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage();
}

// A place on the window's own background, away from its right column and bottom row: a click
// there gives the window the keyboard.
constexpr QPoint kBackground{486, 8};

QString env(const char* name) {
  return QString::fromLocal8Bit(qgetenv(name));
}

bool onWayland() {
  return env("ZQ_PROGRAM_ENV").contains("QT_QPA_PLATFORM=wayland");
}

// Whether a compositing manager holds the screen's selection (X11 desktops).
bool compositing() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const QByteArray name = "_NET_WM_CM_S0";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, quint16(name.size()), name.constData()), nullptr);
  bool owned = false;
  if (atom != nullptr) {
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    owned = owner != nullptr && owner->owner != XCB_NONE;
    free(owner);
    free(atom);
  }
  xcb_disconnect(c);
  return owned;
}

// What the samples of a running ring showed.
struct Watch {
  int samples = 0;
  int judged = 0;     // changes seen close enough to the last sample to judge their direction
  QStringList wrong;  // samples with no gap or more than one, and changes against the clock
};

// Samples the ring where the layout lies, from the first gap on, for `ms`: every presented
// state shows exactly one gap, and a change seen within 40 ms of the sample before (under half
// a period: no step can have been missed) moves it one place clockwise.
Watch watchRing(const QRect& client, int ms) {
  Watch watch;
  QElapsedTimer clock;
  clock.start();
  while (hiddenDiscs(grab(client)).isEmpty() && clock.elapsed() < 3000) {
    QTest::qWait(5);
  }
  QString last;
  qint64 lastAt = 0;
  clock.restart();
  while (clock.elapsed() < ms) {
    const QString hidden = hiddenDiscs(grab(client));
    const qint64 at = clock.elapsed();
    ++watch.samples;
    bool single = false;
    const int position = hidden.toInt(&single);
    if (!single) {
      watch.wrong << QString("%1 ms: gaps '%2'").arg(at).arg(hidden);
    } else if (hidden != last && !last.isEmpty() && at - lastAt <= 40) {
      ++watch.judged;
      if (position != last.toInt() % 8 + 1) {
        watch.wrong << QString("%1 ms: %2 after %3").arg(at).arg(hidden, last);
      }
    }
    if (single) {
      last = hidden;
    }
    lastAt = at;
  }
  return watch;
}

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT

 private:
  const QString desktop_ = env("ZQ_DESKTOP");
  const QString states_ = env("ZQ_STATES");

  ProgramOptions programOptions() const {
    QProcessEnvironment extra;
    for (const QString& word : env("ZQ_PROGRAM_ENV").split(' ', Qt::SkipEmptyParts)) {
      extra.insert(word.section('=', 0, 0), word.section('=', 1));
    }
    return {.handler = "exit 0",
            .extra = extra,
            .remove = onWayland() ? QStringList{"DISPLAY"} : QStringList{}};
  }

  static void moveTo(const QPoint& at) {
    xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
  }

  // weston's pointer follows the X pointer's motion, not its place: pushed into two opposite
  // corners, both lie at the same place.
  void alignPointers() const {
    if (desktop_ == "weston") {
      moveTo({1023, 767});
      moveTo({0, 0});
    }
  }

  void click(const QPoint& at) const {
    moveTo(at);
    xdotool({"click", "1"});
  }

  // Holds the keys down in order and lets go in reverse, a step at a time: a nested
  // compositor can lose a modifier's release in a burst of synthetic keys.
  static void pressChord(const QString& chord) {
    QStringList steps;
    const QStringList keys = chord.split('+');
    for (const QString& key : keys) {
      steps << "keydown" << key << "sleep"
            << "0.05";
    }
    for (auto key = keys.crbegin(); key != keys.crend(); ++key) {
      steps << "keyup" << *key << "sleep"
            << "0.05";
    }
    xdotool(steps);
  }

  // The grey area once the window shows with every control drawn; null if it never does.
  // The pointer waits in the screen's top-left corner, off the window's right column and
  // bottom row, by which the window is found.
  static QRect waitForWindow() {
    moveTo({0, 0});
    for (int i = 0; i < 300; ++i) {
      const QImage screen = grabScreen();
      const QRect area = greyArea(screen);
      if (!area.isNull() && controlsDrawn(screen.copy(layoutIn(area)))) {
        return area;
      }
      QTest::qWait(50);
    }
    return {};
  }

  // Drawn right wherever the window is: the controls at their place, the window's grey on
  // the rest of a stretched area.
  static bool drawnRight(const QImage& screen, const QRect& area) {
    const QRect client = layoutIn(area);
    if (!controlsDrawn(screen.copy(client))) {
      return false;
    }
    const QRect right(client.right() + 1, area.top(), area.right() - client.right(), area.height());
    const QRect below(area.left(), client.bottom() + 1, area.width(),
                      area.bottom() - client.bottom());
    return (right.isEmpty() || mostlyGrey(screen, right)) &&
           (below.isEmpty() || mostlyGrey(screen, below));
  }

  // The program's own top-level X window on this desktop's X server (X11 desktops only).
  static QString windowId() {
    return xdotool({"search", "--onlyvisible", "--name", kTitle}).split('\n').first();
  }

  // Asks the desktop to impose or end a state; false where this desktop has no such request.
  bool impose(const QString& state, bool on, qint64 pid) const {
    if (states_ == "ewmh") {
      const QString atoms =
          state == "maximised" ? "maximized_vert,maximized_horz" : QStringLiteral("fullscreen");
      run("wmctrl", {"-i", "-r", windowId(), "-b", QString(on ? "add," : "remove,") + atoms});
      return true;
    }
    if (states_ == "sway" && state == "full screen") {
      run("swaymsg", {QString("[pid=%1] fullscreen %2").arg(pid).arg(on ? "enable" : "disable")});
      return true;
    }
    if (states_ == "weston") {
      pressChord(state == "maximised" ? "super+shift+m" : "super+shift+f");
      return true;
    }
    return false;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(!desktop_.isEmpty(), "run under tests/e2e/with-desktop");
    // A compositing window manager takes the selection once it composites; the first frames
    // of the program are to be its.
    if (desktop_ == "picom" || desktop_ == "xfwm4" || desktop_ == "mutter-x11") {
      QTRY_VERIFY_WITH_TIMEOUT(compositing(), 20000);
    }
  }

  // The window appears with everything drawn, at its size (a kiosk stretches it: then the
  // layout lies in its corner with grey around), the button starts the chaser, and every
  // state the desktop presents shows one gap stepping clockwise: on a compositor too, which
  // paints the screen whenever it likes, so a step must reach it as one change. Esc ends the
  // program with 0.
  void showsAndSteps() {
    Program program(programOptions());
    const QRect area = waitForWindow();
    QVERIFY2(!area.isNull(), program.errors().constData());
    QImage screen = grabScreen();
    QVERIFY(drawnRight(screen, area));
    if (states_ != "kiosk") {
      QCOMPARE(area.size(), kClientSize);
    }
    const QRect client = layoutIn(area);
    QCOMPARE(hiddenDiscs(screen.copy(client)), QString());

    alignPointers();
    click(client.topLeft() + kButtonRect.center());
    const bool composited = compositing() || onWayland();
    const Watch watch = watchRing(client, composited ? 20000 : 4000);
    QVERIFY2(watch.wrong.isEmpty(),
             qPrintable(QString("%1 of %2 samples: ").arg(watch.wrong.size()).arg(watch.samples) +
                        watch.wrong.mid(0, 10).join("; ")));
    QVERIFY2(watch.judged >= 16, qPrintable(QString("%1 steps judged").arg(watch.judged)));

    // The window is one and the same throughout: never gone from the screen.
    for (int i = 0; i < 20; ++i) {
      QVERIFY(!greyArea(grabScreen()).isNull());
      QTest::qWait(20);
    }
    click(client.topLeft() + kBackground);
    const int code = program.closeWithEscape();
    QVERIFY2(code == 0, qPrintable(QString("exit %1: %2").arg(code).arg(program.errors())));
  }

  // Each state the desktop can impose, imposed while the chaser runs and ended again, several
  // times over: while it lasts the window is drawn right and the ring steps; once it ends, the
  // window is at its own size. The window never takes a state back itself.
  void acceptsImposedStates_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("maximised") << "maximised";
    QTest::newRow("full screen") << "full screen";
    QTest::newRow("title bar's maximise button") << "button";
  }

  void acceptsImposedStates() {
    QFETCH(QString, state);
    if (states_ == "none" || states_ == "kiosk") {
      QSKIP("nothing on this desktop imposes a state on request (a kiosk's own is checked above)");
    }
    if (state == "button" && states_ != "weston") {
      QSKIP("the toolkit draws no title bar here");
    }
    if (states_ == "sway" && state == "maximised") {
      QSKIP("sway has no maximised state");
    }
    if (states_ == "weston" && state == "maximised" &&
        QLibraryInfo::version() < QVersionNumber(6, 7)) {
      // The toolkit before 6.7 holds the window to its fixed size even when the compositor
      // names a size for the state, and weston ends a connection whose window does not match.
      QSKIP("weston's maximise key with a toolkit that keeps a fixed size (before Qt 6.7)");
    }
    QTRY_VERIFY(greyArea(grabScreen()).isNull());  // the last row's window is gone
    Program program(programOptions());
    const QRect area = waitForWindow();
    QVERIFY2(!area.isNull(), program.errors().constData());
    alignPointers();
    click(layoutIn(area).topLeft() + kButtonRect.center());
    QTRY_VERIFY(!hiddenDiscs(grab(layoutIn(area))).isEmpty());

    const int trials = states_ == "sway" ? 8 : 2;
    for (int trial = 0; trial < trials; ++trial) {
      const QRect before = greyArea(grabScreen());
      if (state == "button") {
        // The toolkit's title bar stands above the client area, its maximise button second
        // from the right.
        click(before.topRight() + QPoint(-36, -15));
      } else {
        QVERIFY(impose(state, true, program.pid()));
      }
      // Imposed: the window may follow the size the desktop names, or keep its own where the
      // toolkit does (weston then shows it centred); either way it is drawn right and runs.
      QTest::qWait(400);
      QImage screen = grabScreen();
      QRect stretched = greyArea(screen);
      QVERIFY2(!stretched.isNull(), program.errors().constData());
      QVERIFY2(drawnRight(screen, stretched), qPrintable(QString("trial %1").arg(trial)));
      Watch watch = watchRing(layoutIn(stretched), 1000);
      QVERIFY2(watch.wrong.isEmpty(), qPrintable(watch.wrong.join("; ")));

      // Ended by the desktop (weston's key toggles the state the button set).
      impose(state == "button" ? "maximised" : state, false, program.pid());
      QTRY_COMPARE_WITH_TIMEOUT(greyArea(grabScreen()).size(), kClientSize, 5000);
      screen = grabScreen();
      const QRect back = greyArea(screen);
      QVERIFY(drawnRight(screen, back));
      watch = watchRing(layoutIn(back), 600);
      QVERIFY2(watch.wrong.isEmpty(), qPrintable(watch.wrong.join("; ")));
    }
    const QRect last = greyArea(grabScreen());
    click(last.topLeft() + kBackground);
    const int code = program.closeWithEscape();
    QVERIFY2(code == 0, qPrintable(QString("exit %1: %2").arg(code).arg(program.errors())));
    QCOMPARE(program.errors(), QByteArray());
  }
};

QTEST_MAIN(DesktopTest)
#include "test_e2e_desktop.moc"
