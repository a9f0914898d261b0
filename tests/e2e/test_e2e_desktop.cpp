// The real program on one desktop of the table in tests/CMakeLists.txt (see e2e/with-desktop):
// real input through xdotool, and what the desktop really presents read back from the X server
// it runs on, one sample at a time from this process's own connection.
#include <QtTest>

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

#include <optional>

#include "support/on_screen.h"
#include "support/program_under_test.h"
#include "support/ring_watch.h"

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

// "x,y WxH", for failure messages.
QString placeOf(const QRect& rect) {
  return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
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

// What X window `window` holds itself, `size` from its top-left: under a compositor, what the
// program drew before the compositor shows it. Null where it cannot be read. QScreen's
// grabWindow would read the screen instead wherever the window's depth is the screen's.
QImage ownContents(const QString& window, const QSize& size) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  xcb_get_image_reply_t* reply =
      xcb_get_image_reply(c,
                          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window.toUInt(), 0, 0,
                                        quint16(size.width()), quint16(size.height()), ~0u),
                          nullptr);
  QImage image;
  if (reply != nullptr && (reply->depth == 24 || reply->depth == 32) &&
      xcb_get_image_data_length(reply) == size.width() * size.height() * 4) {
    image =
        QImage(xcb_get_image_data(reply), size.width(), size.height(), QImage::Format_RGB32).copy();
  }
  free(reply);
  xcb_disconnect(c);
  return image;
}

// Makes the X server report everything in `window` as drawn anew, without changing a pixel (a
// copy of the window onto itself). mutter 43 on software GL now and then goes on showing a new
// window's client area black although the window holds what the program drew, until anything
// is drawn into it again (about one start in a hundred on a busy machine; hovering the button
// shows it). The program has done its part by then; the row judges the program, not that race.
void reportDrawnAgain(const QString& window) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const xcb_window_t id = window.toUInt();
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
  if (geometry != nullptr) {
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, id, 0, nullptr);
    xcb_copy_area(c, id, id, gc, 0, 0, 0, 0, geometry->width, geometry->height);
    xcb_free_gc(c, gc);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // done before we go
  }
  free(geometry);
  xcb_disconnect(c);
}

// Looks at the running ring from one X connection of this test's own, one look after another
// as fast as the server answers: at the screen where the layout lies (what the desktop
// presents) and, where the program's window is on this X server, at the window itself (what the
// program drew; a compositor reads it from there). The two requests go together, so that they
// show nearly the same moment; each look keeps when it left and when its answer came.
class RingWatcher {
 public:
  RingWatcher(const QRect& client, const QString& window)
      : connection_(xcb_connect(nullptr, nullptr)), client_(client), window_(window.toUInt()) {
    for (const QPoint& centre : kDiscCentres) {
      box_ |= QRect(centre, QSize(1, 1));
    }
  }
  ~RingWatcher() { xcb_disconnect(connection_); }
  RingWatcher(const RingWatcher&) = delete;
  RingWatcher& operator=(const RingWatcher&) = delete;

  struct Looks {
    QList<RingLook> presented;
    QList<RingLook> drawn;  // empty where the window is not on this server
    // While no gap was presented yet: how many looks were answered, and the last of them.
    int waited = 0;
    std::optional<QString> lastWaited;
  };

  // From the first gap presented on, for `ms`.
  Looks watch(int ms) {
    Looks looks;
    QElapsedTimer clock;
    clock.start();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const QPoint onScreen = client_.topLeft() + box_.topLeft();
    bool started = false;
    while (clock.elapsed() < (started ? ms : 3000)) {
      const double sent = double(clock.nsecsElapsed()) / 1e6;
      const xcb_get_image_cookie_t screen = request(root, onScreen);
      xcb_get_image_cookie_t own{};
      if (window_ != 0) {
        own = request(window_, box_.topLeft());
      }
      const std::optional<QString> presented = hidden(screen);
      const std::optional<QString> drawn = window_ != 0 ? hidden(own) : std::optional<QString>();
      const double received = double(clock.nsecsElapsed()) / 1e6;
      if (!started) {
        if (!presented || presented->isEmpty()) {
          ++looks.waited;
          looks.lastWaited = presented;
          QTest::qWait(5);
          continue;
        }
        started = true;
        clock.restart();
        continue;
      }
      // Kept in pairs where both are read: the n-th look at each is of the same moment.
      if (presented && (window_ == 0 || drawn)) {
        looks.presented << RingLook{sent, received, *presented};
        if (drawn) {
          looks.drawn << RingLook{sent, received, *drawn};
        }
      }
    }
    return looks;
  }

 private:
  xcb_get_image_cookie_t request(xcb_drawable_t drawable, const QPoint& at) {
    return xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, qint16(at.x()),
                         qint16(at.y()), quint16(box_.width()), quint16(box_.height()), ~0u);
  }

  // The ring's hidden positions in the answer, or nothing where there is none (the window
  // unmapped for a moment while a state changes, say).
  std::optional<QString> hidden(xcb_get_image_cookie_t cookie) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
    if (reply == nullptr) {
      return std::nullopt;
    }
    const int length = xcb_get_image_data_length(reply);
    const uint8_t* data = xcb_get_image_data(reply);
    std::optional<QString> result;
    if ((reply->depth == 24 || reply->depth == 32) && length == box_.width() * box_.height() * 4) {
      result = QString::fromStdString(hiddenRing([&](std::size_t k) {
        const QPoint p = kDiscCentres[k] - box_.topLeft();
        const uint8_t* pixel = data + (p.y() * box_.width() + p.x()) * 4;
        return isGrey(qRgb(pixel[2], pixel[1], pixel[0]));
      }));
    }
    free(reply);
    return result;
  }

  xcb_connection_t* connection_;
  QRect client_;
  xcb_window_t window_;
  QRect box_;  // the disc centres' bounding box in the window
};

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

  // The grey area once the window shows with every control drawn, within 30 s by the clock (a
  // look at the whole screen takes longer on a busy machine); null if it never does. Where by
  // then the program has drawn every control in its window (read from the window itself) and
  // only the compositor has not shown it yet, the compositor is late or lost the drawing, not
  // the program: up to 90 s more, the drawing reported to it again every few seconds, said in
  // the log. A window never drawn still fails at 30 s.
  // The pointer waits in the screen's top-left corner, off the window's right column and
  // bottom row, by which the window is found.
  QRect waitForWindow() const {
    moveTo({0, 0});
    QElapsedTimer clock;
    clock.start();
    qint64 nextLook = 3000;
    qint64 drawnBy = -1;  // when the program's window was first seen holding every control
    int reports = 0;
    const auto deadline = [&] { return drawnBy < 0 ? 30000 : 120000; };
    while (true) {
      const QImage screen = grabScreen();
      const QRect area = greyArea(screen);
      if (!area.isNull() && controlsDrawn(screen.copy(layoutIn(area)))) {
        if (drawnBy >= 0) {
          qWarning(
              "shown %lld ms after start; the program had drawn it by %lld ms; its drawing "
              "reported to the compositor again %d times",
              clock.elapsed(), drawnBy, reports);
        }
        return area;
      }
      // Every few seconds while nothing is shown, and once more at the deadline: a window the
      // program has drawn in full (X11 desktops) means only the compositor is late or lost the
      // drawing. Such a row waits longer, and the drawing is reported again.
      const qint64 now = clock.elapsed();
      if (now >= nextLook || now >= deadline()) {
        nextLook = now + 3000;
        const QString id = windowIdHere();
        if (!id.isEmpty() && controlsDrawn(ownContents(id, kClientSize))) {
          if (drawnBy < 0) {
            drawnBy = now;
          }
          reportDrawnAgain(id);
          ++reports;
        }
      }
      if (clock.elapsed() >= deadline()) {
        return {};
      }
      QTest::qWait(50);
    }
  }

  // Why no window was seen drawn, for the failure's message: whether the program's window is
  // there, whether it drew itself, what the screen shows where it is, and where the program's
  // threads wait (a program stuck in a call, or idle with nothing left to paint).
  QString noWindowSeen(Program& program) const {
    const QString threads = "; the program's threads:\n" + program.threads();
    if (onWayland()) {
      return "nothing drawn presented; " + QString::fromUtf8(program.errors()) + threads;
    }
    const QString id = windowId();
    if (id.isEmpty()) {
      // Made but never mapped (the window manager has not let it through), or not made at all.
      QStringList made;
      for (const QString& window :
           xdotool({"search", "--class", "zembroltquorvane"}).split('\n', Qt::SkipEmptyParts)) {
        made << window + " (" +
                    run("xwininfo", {"-id", window})
                        .section("Map State:", 1, 1)
                        .section('\n', 0, 0)
                        .trimmed() +
                    ", " + run("xprop", {"-id", window, "WM_STATE"}).simplified() + ")";
      }
      return "no window of the program's class is shown; its windows: " +
             (made.isEmpty() ? QString("none") : made.join(", ")) +
             "; the window manager: " + run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}) + "; " +
             QString::fromUtf8(program.errors()) + threads;
    }
    const QRect placed = clientArea(id);
    const QImage own = ownContents(id, kClientSize);
    const QImage shown = grab(QRect(placed.topLeft(), kClientSize));
    auto centre = [](const QImage& image) {
      return image.isNull() ? QString("unreadable")
                            : QColor(image.pixel(image.rect().center())).name();
    };
    return QString("window %1 at %2: drawn in itself %3 (%4 at its centre), presented %5 (%6)")
               .arg(id)
               .arg(placeOf(placed))
               .arg(!own.isNull() && controlsDrawn(own) ? "yes" : "no")
               .arg(centre(own))
               .arg(controlsDrawn(shown) ? "yes" : "no")
               .arg(centre(shown)) +
           threads;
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
    // By its class: a window manager may frame it with a window of its own that bears the same
    // title (mutter 48's frames client, Debian 13).
    return xdotool({"search", "--onlyvisible", "--class", "zembroltquorvane"}).split('\n').first();
  }

  // What is wrong with the ring in `client`, watched for `ms`: as presented, and as the
  // program drew it where its window is on this X server; empty when it ran right, with at
  // least `minSteps` steps presented.
  QString ringProblem(QRect client, int ms, int minSteps) const {
    RingWatcher::Looks looks = RingWatcher(client, windowIdHere()).watch(ms);
    QRect now;
    if (looks.presented.isEmpty()) {
      // No gap where the window was found: a window manager may have moved it since (a state
      // ended with one resize and then one move). Watched again where it is now; where it has
      // not moved, a ring that shows no gap is the program's fault.
      now = greyArea(grabScreen());
      if (!now.isNull() && layoutIn(now) != client) {
        client = layoutIn(now);
        looks = RingWatcher(client, windowIdHere()).watch(ms);
      }
    }
    const RingVerdict presented = judgePresented(looks.presented, looks.drawn);
    const RingVerdict drawn = judgeDrawn(looks.drawn);
    QString seen = "presented: " + presented.summary() + " | drawn: " +
                   (looks.drawn.isEmpty() ? QString("not on this server") : drawn.summary());
    if (looks.presented.isEmpty()) {
      seen += QString(
                  " | no gap presented at %1,%2 in %3 looks (the last: %4); the grey "
                  "area: %5")
                  .arg(client.x())
                  .arg(client.y())
                  .arg(looks.waited)
                  .arg(!looks.lastWaited             ? QString("no answer")
                       : looks.lastWaited->isEmpty() ? QString("no disc hidden")
                                                     : *looks.lastWaited)
                  .arg(now.isNull() ? QString("none") : placeOf(now));
    }
    qInfo().noquote() << seen;
    const bool right = presented.runs(minSteps) && (looks.drawn.isEmpty() || drawn.runs(minSteps));
    return right ? QString() : seen;
  }

  QString windowIdHere() const { return onWayland() ? QString() : windowId(); }

  // Whether `held` (xprop's line for _NET_WM_STATE) names `state`.
  static bool ewmhHolds(const QString& held, const QString& state) {
    return state == "maximised" ? held.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
                                      held.contains("_NET_WM_STATE_MAXIMIZED_HORZ")
                                : held.contains("_NET_WM_STATE_FULLSCREEN");
  }

  // Whether sway holds the program's window full screen, as its tree says.
  static bool swayHoldsFullScreen(qint64 pid) {
    QList<QJsonObject> nodes{
        QJsonDocument::fromJson(run("swaymsg", {"-t", "get_tree"}).toUtf8()).object()};
    while (!nodes.isEmpty()) {
      const QJsonObject node = nodes.takeLast();
      if (node.value("pid").toInteger() == pid) {
        return node.value("fullscreen_mode").toInt() == 1;
      }
      for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(children).toArray()) {
          nodes << child.toObject();
        }
      }
    }
    return false;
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
    if (area.isNull()) {
      QFAIL(qPrintable(noWindowSeen(program)));
    }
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
    const QString problem = ringProblem(client, composited ? 20000 : 4000, 16);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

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
    if (area.isNull()) {
      QFAIL(qPrintable(noWindowSeen(program)));
    }
    alignPointers();
    click(layoutIn(area).topLeft() + kButtonRect.center());
    QTRY_VERIFY(!hiddenDiscs(grab(layoutIn(area))).isEmpty());

    const int trials = states_ == "sway" ? 8 : 2;
    for (int trial = 0; trial < trials; ++trial) {
      // Every change of the window's state as the window manager records it (X11): a state
      // the window took back shows as one that came and went again before it was ended.
      QProcess spy;
      if (states_ == "ewmh") {
        spy.start("xprop", {"-spy", "-id", windowId(), "_NET_WM_STATE"});
        QVERIFY(spy.waitForStarted());
      }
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
      QString problem = ringProblem(layoutIn(stretched), 1000, 0);
      QVERIFY2(problem.isEmpty(), qPrintable(problem));
      // Accepted: a state the desktop gave is there still, not taken back by the window. (A
      // window manager may refuse a fixed-size window a state: then there is none to keep.)
      if (states_ == "ewmh") {
        spy.kill();
        spy.waitForFinished();
        const QStringList held =
            QString::fromUtf8(spy.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        const bool given = std::any_of(held.begin(), held.end(),
                                       [&](const QString& line) { return ewmhHolds(line, state); });
        QVERIFY2(!given || ewmhHolds(held.last(), state),
                 qPrintable(QString("trial %1: taken back: %2").arg(trial).arg(held.join(" | "))));
      }
      if (states_ == "sway") {
        QVERIFY2(swayHoldsFullScreen(program.pid()), qPrintable(QString("trial %1").arg(trial)));
      }

      // Ended by the desktop (weston's key toggles the state the button set).
      impose(state == "button" ? "maximised" : state, false, program.pid());
      QTRY_COMPARE_WITH_TIMEOUT(greyArea(grabScreen()).size(), kClientSize, 5000);
      screen = grabScreen();
      const QRect back = greyArea(screen);
      QVERIFY(drawnRight(screen, back));
      problem = ringProblem(layoutIn(back), 600, 0);
      QVERIFY2(problem.isEmpty(), qPrintable(problem));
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
