// The real program on Wayland: a weston compositor shown full-screen on the X session's virtual
// screen (its X11 back end, so that xdotool's real input reaches it; the headless back end has
// no input devices), the program on weston through the toolkit's Wayland platform, and the
// screen read back through the test's own X connection. Runs under tests/e2e/with-xsession.
#include <QtTest>

#include <QGuiApplication>
#include <QScreen>

#include "support/program_under_test.h"

using namespace zq::testing;

namespace {

constexpr QSize kClientSize{492, 257};
constexpr QRgb kBlack = 0x000000;

QImage grabScreen() {
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// The program's client area on the screen: its background is the only plain grey there, and
// its right column and bottom row are background. Null while it is not shown.
QRect findClient(const QImage& screen) {
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < screen.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    for (int x = 0; x < screen.width(); ++x) {
      if ((line[x] & 0xFFFFFF) == kGrey) {
        right = std::max(right, x);
        bottom = y;
      }
    }
  }
  if (right < kClientSize.width() - 1 || bottom < kClientSize.height() - 1) {
    return {};
  }
  return {QPoint(right - kClientSize.width() + 1, bottom - kClientSize.height() + 1), kClientSize};
}

// The window's whole client area on the screen, stretched or not: its right column and bottom
// row are plain background, from its bottom-right corner (the lowest, rightmost grey: the
// compositor's background is black) up and to the left. Null while the window is not shown.
QRect greyArea(const QImage& screen) {
  const QRect client = findClient(screen);
  if (client.isNull()) {
    return {};
  }
  const QPoint corner = client.bottomRight();
  const auto grey = [&](int x, int y) { return (screen.pixel(x, y) & 0xFFFFFF) == kGrey; };
  int top = corner.y();
  while (top > 0 && grey(corner.x(), top - 1)) {
    --top;
  }
  int left = corner.x();
  while (left > 0 && grey(left - 1, corner.y())) {
    --left;
  }
  return QRect(QPoint(left, top), corner);
}

// Plain background but for the compositor's pointer, which may lie on it.
bool mostlyGrey(const QImage& screen, const QRect& area) {
  constexpr int kPointer = 32 * 32;
  return countPixels(screen, area, kGrey) >= area.width() * area.height() - kPointer;
}

// The discs that show plain grey at their centre, as ring positions ("3", "3,4" or "").
QString hiddenDiscs(const QImage& client) {
  return QString::fromStdString(
      hiddenRing([&](std::size_t k) { return isGrey(client.pixel(kDiscCentres[k])); }));
}

// Every child drawn: each disc centre shows the disc or the background, the label shows ink on
// the background, the button is not blank.
bool childrenDrawn(const QImage& client) {
  for (const QPoint& centre : kDiscCentres) {
    const QRgb pixel = client.pixel(centre) & 0xFFFFFF;
    if (!isGrey(pixel) && !(qRed(pixel) > 150 && qBlue(pixel) > 150 && qGreen(pixel) < 120)) {
      return false;
    }
  }
  const QRect label(268, 20, 212, 116);
  return countPixels(client, label, kBlack) > 100 && countPixels(client, label, kGrey) > 10000 &&
         !uniform(client, kButtonRect.adjusted(4, 4, -4, -4), kBlack);
}

// The window in its normal state: the title bar the toolkit draws stands above the client area
// (full-screen, the window stands alone on the compositor's black).
bool titleBarAbove(const QImage& screen, const QRect& client) {
  const QRect bar(client.x(), client.y() - 25, client.width(), 20);
  return bar.top() >= 0 && countPixels(screen, bar, kBlack) < bar.width() * bar.height() / 2;
}

}  // namespace

class WaylandTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;
  QProcess weston_;
  QString socket_ = "zq-wayland";

  ProgramOptions programOptions() const {
    QProcessEnvironment env;
    env.insert("QT_QPA_PLATFORM", "wayland");
    env.insert("WAYLAND_DISPLAY", socket_);
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    return {.handler = "exit 0", .extra = env, .remove = {"DISPLAY"}};
  }

  // weston's pointer follows the X pointer's motion, not its place: pushing it into two
  // opposite corners puts both at the same place.
  static void alignPointers() {
    xdotool({"mousemove", "--sync", "1023", "767"});
    xdotool({"mousemove", "--sync", "0", "0"});
  }

  // Holds the keys down in order and lets go in reverse, a step at a time: the compositor's
  // X11 back end can lose a modifier's release in a burst of synthetic keys, and a modifier
  // it thinks held turns later clicks into window moves and Esc into Shift+Esc.
  static void pressChord(const QStringList& keys) {
    QStringList steps;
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

  static void click(const QPoint& at) {
    xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    xdotool({"click", "1"});
  }

  // Waits for the window; its client area on the screen, null if it never shows.
  static QRect waitForClient() {
    for (int i = 0; i < 200; ++i) {
      const QImage screen = grabScreen();
      const QRect client = findClient(screen);
      if (!client.isNull() && childrenDrawn(screen.copy(client))) {
        return client;
      }
      QTest::qWait(50);
    }
    return {};
  }

  // The chaser runs: once the first gap shows, over a second it is seen at three places or
  // more, never more than two discs blank in one look (the compositor may pass a tick to the
  // screen in two pieces).
  static bool chaserRuns(const QRect& client) {
    for (int i = 0; i < 40 && hiddenDiscs(grabScreen().copy(client)).isEmpty(); ++i) {
      QTest::qWait(50);
    }
    QSet<QString> seen;
    for (int i = 0; i < 40; ++i) {
      const QString hidden = hiddenDiscs(grabScreen().copy(client));
      if (hidden.isEmpty() || hidden.count(',') > 1) {
        qWarning() << "discs blank:" << hidden;
        return false;
      }
      seen.insert(hidden);
      QTest::qWait(25);
    }
    return seen.size() >= 3;
  }

 private slots:
  void initTestCase() {
    QVERIFY(runtime_.isValid());
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A black desktop without panel or animations: nothing on the screen but the window.
    QFile config(runtime_.path() + "/weston.ini");
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(
        "[core]\nshell=desktop-shell.so\nidle-time=0\n"
        "[shell]\nbackground-color=0xff000000\npanel-position=none\nanimation=none\n"
        "startup-animation=none\nclose-animation=none\nfocus-animation=none\n");
    config.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    weston_.setProcessEnvironment(env);
    weston_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    weston_.setStandardOutputFile(QProcess::nullDevice());
    weston_.start("weston", {"--config=" + config.fileName(), "--backend=x11-backend.so",
                             "--use-pixman", "--fullscreen", "--socket=" + socket_,
                             "--log=" + runtime_.path() + "/weston.log"});
    QVERIFY2(weston_.waitForStarted(), "weston is missing (scripts/test installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime_.path() + "/" + socket_), 20000);
    // weston's own window takes the keyboard.
    QTRY_VERIFY(!xdotool({"search", "--onlyvisible", "--class", "weston"}).isEmpty());
    xdotool({"windowactivate", "--sync",
             xdotool({"search", "--onlyvisible", "--class", "weston"}).split('\n').first()});
  }

  void cleanupTestCase() {
    weston_.terminate();
    if (!weston_.waitForFinished(5000)) {
      weston_.kill();
      weston_.waitForFinished();
    }
  }

  // Started, running its chaser, asked to take more room than its fixed size in each way a
  // Wayland desktop offers: the program lives on, fully drawn, and Esc ends it. Either the
  // window is back at its size at once (where the toolkit keeps it), or it follows the
  // compositor with its layout in place until the compositor ends the state.
  void staysAtItsSizeWhenStretched_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("maximise button of the title bar") << "button";
    QTest::newRow("compositor's maximise key") << "super+shift+m";
    QTest::newRow("compositor's full-screen key") << "super+shift+f";
  }

  void staysAtItsSizeWhenStretched() {
    QFETCH(QString, how);
    // The last row's window is gone from the screen first: its place is not taken for this one's.
    QTRY_VERIFY(findClient(grabScreen()).isNull());
    Program program(programOptions());
    const QRect client = waitForClient();
    QVERIFY2(!client.isNull(), program.errors().constData());
    QCOMPARE(hiddenDiscs(grabScreen().copy(client)), QString());

    alignPointers();
    click(client.topLeft() + kButtonRect.center());
    QVERIFY(chaserRuns(client));

    // The title bar the toolkit draws lies above the client area, its buttons at the right.
    if (how == "button") {
      click(client.topRight() + QPoint(-36, -15));
    } else {
      pressChord(how.split('+'));
    }
    QTest::qWait(500);

    QImage screen = grabScreen();
    QRect after = findClient(screen);
    QVERIFY2(!after.isNull(), program.errors().constData());
    if (greyArea(screen).size() != kClientSize) {
      // The toolkit followed the compositor's size for the state: the layout stays at its
      // place, the window's grey around it, the chaser running.
      const QRect area = greyArea(screen);
      after = QRect(area.topLeft(), kClientSize);
      QVERIFY(childrenDrawn(screen.copy(after)));
      const QRect right(after.right() + 1, area.top(), area.right() - after.right(), area.height());
      const QRect below(area.left(), after.bottom() + 1, area.width(),
                        area.bottom() - after.bottom());
      QVERIFY(mostlyGrey(screen, right));
      QVERIFY(mostlyGrey(screen, below));
      QVERIFY(chaserRuns(after));
      // The compositor ends the state (its key toggles it): the window is back at its size.
      pressChord((how == "button" ? QStringLiteral("super+shift+m") : how).split('+'));
      QTest::qWait(500);
      screen = grabScreen();
      after = findClient(screen);
      QVERIFY2(!after.isNull(), program.errors().constData());
      QCOMPARE(greyArea(screen).size(), kClientSize);
    }
    QCOMPARE(after.size(), kClientSize);
    QVERIFY(childrenDrawn(screen.copy(after)));
    QVERIFY(titleBarAbove(screen, after));
    QVERIFY(chaserRuns(after));

    // Esc reaches the program once it has the keyboard: a click on its background gives it.
    click(after.topLeft() + QPoint(480, 250));
    const int code = program.closeWithEscape();
    QVERIFY2(code == 0, qPrintable(QString("exit %1: %2").arg(code).arg(program.errors())));
    QCOMPARE(program.errors(), QByteArray());
  }
};

QTEST_MAIN(WaylandTest)
#include "test_e2e_wayland.moc"
