// The real program started on X servers of the test's own, each with no other client and no
// window manager (what xinit, a kiosk or xvfb-run give), and stopped after it: starting on a
// bare server, over a network connection, and on screens of each depth.
#include <QtTest>

#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "support/layout.h"
#include "support/pixels.h"

namespace {

constexpr auto kTitle = "ZembroltQuorvane";

// An Xvfb of its own, started as a bare session starts it: it resets whenever its last client
// leaves. Stopped when this goes.
class XServer {
 public:
  explicit XServer(int depth = 24, const QStringList& extra = {}) {
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start("Xvfb", QStringList{"-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                                      QString("1024x768x%1").arg(depth)} +
                              extra);
    if (server_.waitForStarted() && server_.waitForReadyRead(20000)) {
      number_ = QString::fromUtf8(server_.readLine()).trimmed();
    }
  }
  ~XServer() {
    server_.kill();
    server_.waitForFinished();
  }
  bool up() const { return !number_.isEmpty(); }
  QString display() const { return ':' + number_; }
  QString socket() const { return "/tmp/.X11-unix/X" + number_; }

 private:
  QProcess server_;
  QString number_;
};

// This process's environment, on `display`.
QProcessEnvironment onDisplay(const QString& display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  return env;
}

QString run(const QStringList& command, const QString& display, int timeoutMs = 20000) {
  QProcess p;
  p.setProcessEnvironment(onDisplay(display));
  p.start("env", command);
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
  }
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The program on `display`, with nothing else of the caller's environment that names one.
struct Started {
  QProcess process;
  explicit Started(const QString& display, const QStringList& prefix = {}) {
    QProcessEnvironment env = onDisplay(display);
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(prefix.isEmpty() ? QString(ZQ_PROGRAM) : prefix.first(),
                  prefix.isEmpty() ? QStringList() : prefix.mid(1) + QStringList{ZQ_PROGRAM});
  }
  ~Started() {
    process.kill();
    process.waitForFinished();
  }
};

// The window's id on `display` once it is mapped, or nothing when the program ended first or
// never showed it. xdotool waits on the server (--sync): while it waits the server has a client,
// and once it finds the window the program is connected, so the test never makes it reset.
QString waitForWindow(Started& program, const QString& display) {
  QProcess search;
  search.setProcessEnvironment(onDisplay(display));
  search.start("xdotool", {"search", "--sync", "--onlyvisible", "--name", kTitle});
  QElapsedTimer clock;
  clock.start();
  // Waiting with the event loop running: a relay of this test's may carry the program's
  // connection.
  while (search.state() != QProcess::NotRunning) {
    QTest::qWait(50);
    if (program.process.state() == QProcess::NotRunning || clock.elapsed() > 20000) {
      search.kill();
      search.waitForFinished();
      return {};
    }
  }
  return QString::fromUtf8(search.readAllStandardOutput()).split('\n').first().trimmed();
}

// The window's content, read through a connection of ImageMagick's (the test itself holds
// none).
QImage windowImage(const QString& id, const QString& display) {
  QProcess grab;
  grab.setProcessEnvironment(onDisplay(display));
  grab.start("import", {"-silent", "-window", id, "png:-"});
  grab.waitForFinished(20000);
  return QImage::fromData(grab.readAllStandardOutput(), "PNG")
      .convertToFormat(QImage::Format_RGB32);
}

// The window's place on the root window, as the X server has it.
QRect windowRect(const QString& id, const QString& display) {
  const QString info = run({"xwininfo", "-id", id}, display);
  auto value = [&info](const char* key) {
    const QRegularExpressionMatch m =
        QRegularExpression(QString("%1:\\s*(-?\\d+)").arg(key)).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -100000;
  };
  return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
          value("Height")};
}

bool darkPixel(QRgb pixel) {
  return qRed(pixel) < 0x60 && qGreen(pixel) < 0x60 && qBlue(pixel) < 0x60;
}

// A TCP port in front of an X server's local socket, as a forwarded display is: every
// connection is relayed byte for byte. Runs in the test's event loop.
class TcpRelay : public QObject {
 public:
  explicit TcpRelay(const QString& socket) : socket_(socket) {
    // X displays over TCP listen on 6000 + the display number.
    for (number_ = 80; number_ < 200; ++number_) {
      if (server_.listen(QHostAddress::LocalHost, quint16(6000 + number_))) {
        break;
      }
    }
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* client = server_.nextPendingConnection()) {
        auto* local = new QLocalSocket(client);
        connect(client, &QTcpSocket::readyRead, local,
                [client, local] { local->write(client->readAll()); });
        connect(local, &QLocalSocket::readyRead, client,
                [client, local] { client->write(local->readAll()); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        connect(local, &QLocalSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        local->connectToServer(socket_);
        local->waitForConnected(5000);
        local->write(client->readAll());
      }
    });
  }
  bool up() const { return server_.isListening(); }
  QString display() const { return QString("127.0.0.1:%1").arg(number_); }

 private:
  QString socket_;
  QTcpServer server_;
  int number_ = 0;
};

// A window manager's side of the sync protocol, on its own connection to `display`.
class SyncingManager {
 public:
  explicit SyncingManager(const QString& display)
      : connection_(xcb_connect(display.toLocal8Bit().constData(), nullptr)) {}
  ~SyncingManager() { xcb_disconnect(connection_); }
  SyncingManager(const SyncingManager&) = delete;
  SyncingManager& operator=(const SyncingManager&) = delete;

  xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, quint16(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
    free(reply);
    return atom;
  }

  // The window's sync counter, as it names it.
  quint32 counterOf(xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom("_NET_WM_SYNC_REQUEST_COUNTER"),
                         XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    quint32 counter = 0;
    if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
      memcpy(&counter, xcb_get_property_value(reply), 4);
    }
    free(reply);
    return counter;
  }

  // The counter's value (its low half), read with the SYNC extension's QueryCounter.
  std::optional<quint32> valueOf(quint32 counter) {
    xcb_query_extension_reply_t* sync = xcb_query_extension_reply(
        connection_, xcb_query_extension(connection_, 4, "SYNC"), nullptr);
    if (sync == nullptr || !sync->present) {
      free(sync);
      return std::nullopt;
    }
    // QueryCounter (minor 5): the counter, in two 4-byte units. Without an extension record the
    // library writes the opcode it is given into the first byte: the extension's major one.
    struct {
      quint8 major, minor;
      quint16 length;
      quint32 counter;
    } request{sync->major_opcode, 5, 2, counter};
    xcb_protocol_request_t protocol{1, nullptr, sync->major_opcode, 0};
    free(sync);
    iovec parts[4] = {};  // the first two are the library's
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const unsigned int sequence =
        xcb_send_request(connection_, XCB_REQUEST_CHECKED, parts + 2, &protocol);
    void* reply = xcb_wait_for_reply(connection_, sequence, nullptr);
    if (reply == nullptr) {
      return std::nullopt;
    }
    quint32 low = 0;
    memcpy(&low, static_cast<const char*>(reply) + 12, 4);  // after the high half
    free(reply);
    return low;
  }

  // What a window manager sends before it configures a window: the sync request with
  // `value`, then the configure, here one that changes nothing (a synthetic notify of the
  // window's own geometry, as ICCCM has a manager send when it only moves a window).
  void askAndConfigure(xcb_window_t window, quint32 value, const QRect& geometry) {
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = window;
    ask.type = atom("WM_PROTOCOLS");
    ask.data.data32[0] = atom("_NET_WM_SYNC_REQUEST");
    ask.data.data32[1] = XCB_CURRENT_TIME;
    ask.data.data32[2] = value;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&ask));
    xcb_configure_notify_event_t configure{};
    configure.response_type = XCB_CONFIGURE_NOTIFY;
    configure.event = window;
    configure.window = window;
    configure.x = qint16(geometry.x());
    configure.y = qint16(geometry.y());
    configure.width = quint16(geometry.width());
    configure.height = quint16(geometry.height());
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&configure));
    xcb_flush(connection_);
  }

 private:
  xcb_connection_t* connection_;
};

}  // namespace

class StartTest : public QObject {
  Q_OBJECT

 private slots:
  // On a bare X server every start shows the window. Each start gets a fresh server that no
  // client has touched: the program's connection is the first.
  void startsOnABareXServer() {
    constexpr int kStarts = 40;
    int failed = 0;
    QStringList why;
    for (int i = 0; i < kStarts; ++i) {
      XServer x;
      QVERIFY(x.up());
      Started program(x.display());
      const QString id = waitForWindow(program, x.display());
      if (id.isEmpty()) {
        ++failed;
        program.process.waitForFinished(5000);
        why << QString::fromUtf8(program.process.readAllStandardError()).trimmed();
        continue;
      }
      run({"xdotool", "key", "--window", id, "Escape"}, x.display());
      QVERIFY(program.process.waitForFinished(15000));
      QCOMPARE(program.process.exitCode(), 0);
    }
    QVERIFY2(failed == 0, qPrintable(QString("%1 of %2 starts failed: ").arg(failed).arg(kStarts) +
                                     why.join(" | ")));
  }

  // The cause of a failed start on a bare server, looked at directly: a second connection of
  // the program's own, closed before the toolkit's, lets the server reset under the toolkit.
  // The main thread connects to the X server once in its life.
  void connectsToTheXServerOnce() {
    XServer x;
    QVERIFY(x.up());
    QTemporaryDir dir;
    const QString trace = dir.path() + "/connects";
    // LeakSanitizer cannot look for leaks in a traced process: it is not asked to.
    Started program(x.display(), {"env", "ASAN_OPTIONS=detect_leaks=0", "strace", "-e",
                                  "trace=connect", "-o", trace});
    const QString id = waitForWindow(program, x.display());
    QVERIFY2(!id.isEmpty(), program.process.readAllStandardError().constData());
    run({"xdotool", "key", "--window", id, "Escape"}, x.display());
    QVERIFY(program.process.waitForFinished(15000));
    QFile log(trace);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList connects = QString::fromUtf8(log.readAll())
                                     .split('\n')
                                     .filter(QRegularExpression("connect\\(.*X11-unix/X"));
    QVERIFY2(connects.size() == 1, qPrintable(connects.join('\n')));
  }

  // X over the network, as ssh -X gives it: the server offers shared memory, which cannot cross
  // TCP. The window paints, the chaser steps, Esc ends it.
  void runsOverANetworkDisplay() {
    XServer x;
    QVERIFY(x.up());
    TcpRelay relay(x.socket());
    QVERIFY(relay.up());
    Started program(relay.display());
    // One search that waits on the server: polling would connect and leave again and again,
    // and the bare server resets each time its last client leaves, under a program that is
    // still connecting through the relay.
    const QString id = waitForWindow(program, x.display());
    QVERIFY2(!id.isEmpty(), program.process.readAllStandardError().constData());
    const QPoint button = zq::testing::kButtonRect.center();
    // Painted: the window grey, then the gap running after a click on the button.
    QTRY_VERIFY_WITH_TIMEOUT(
        zq::testing::near(windowImage(id, x.display()).pixel(2, 2), 0xB2B2B2, 2), 20000);
    run({"xdotool", "mousemove", "--window", id, QString::number(button.x()),
         QString::number(button.y()), "click", "1"},
        x.display());
    QSet<QString> gaps;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          const QImage shot = windowImage(id, x.display());
          for (std::size_t k = 0; k < zq::testing::kDiscCentres.size(); ++k) {
            if (zq::testing::near(shot.pixel(zq::testing::kDiscCentres[k]), 0xB2B2B2, 2)) {
              gaps << QString::number(k + 1);
            }
          }
          return gaps.size() >= 2;
        }(),
        20000);
    run({"xdotool", "key", "--window", id, "Escape"}, x.display());
    QTRY_VERIFY_WITH_TIMEOUT(program.process.state() == QProcess::NotRunning, 20000);
    QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process.exitCode(), 0);
  }

  // Every depth the toolkit draws on shows a legible label, its glyphs inside it and none over
  // the ring; where it cannot draw (8 bits), one line and -1 instead of a black window.
  void screenDepths_data() {
    QTest::addColumn<int>("depth");
    QTest::newRow("24 bits") << 24;
    QTest::newRow("16 bits") << 16;
    QTest::newRow("15 bits") << 15;
  }
  void screenDepths() {
    QFETCH(int, depth);
    XServer x(depth);
    QVERIFY(x.up());
    Started program(x.display());
    const QString id = waitForWindow(program, x.display());
    QVERIFY2(!id.isEmpty(), program.process.readAllStandardError().constData());
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(
        zq::testing::near((shot = windowImage(id, x.display())).pixel(2, 2), 0xB2B2B2, 8), 20000);
    // The ring's cells outside the cross: soft discs on grey, nothing dark.
    int strayDark = 0;
    for (int y = 0; y < 250; ++y) {
      for (int x0 = 0; x0 < 250; ++x0) {
        const bool cross = x0 >= 110 && x0 < 164 && y >= 101 && y < 160;
        strayDark += !cross && darkPixel(shot.pixel(x0, y)) ? 1 : 0;
      }
    }
    QCOMPARE(strayDark, 0);
    int text = 0;
    const QRect label(268, 20, 212, 116);
    for (int y = label.top(); y <= label.bottom(); ++y) {
      for (int x0 = label.left(); x0 <= label.right(); ++x0) {
        text += darkPixel(shot.pixel(x0, y)) ? 1 : 0;
      }
    }
    QVERIFY2(text > 500, qPrintable(QString::number(text)));
    run({"xdotool", "key", "--window", id, "Escape"}, x.display());
    QVERIFY(program.process.waitForFinished(15000));
    QCOMPARE(program.process.exitCode(), 0);
  }

  // The window is centred on the screen; where the toolkit's screen has no size (the server's
  // only output switched off: its root window is still there), it is placed on the root
  // window instead of being centred on nothing, mostly off it.
  void placement_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QRect>("expected");  // where the window must be; empty: anywhere on the root
    QTest::newRow("as the server starts") << QStringList{} << QRect(263, 243, 492, 257);
    QTest::newRow("its output switched off")
        << QStringList{"xrandr", "--output", "screen", "--off"} << QRect();
  }
  void placement() {
    QFETCH(QStringList, before);
    QFETCH(QRect, expected);
    // Kept as it is while no client is connected: the output stays off.
    XServer x(24, {"-noreset"});
    QVERIFY(x.up());
    if (!before.isEmpty()) {
      run(before, x.display());  // fails on the screen's size, after switching the output off
      QCOMPARE(run({"xrandr", "--listactivemonitors"}, x.display()), QString("Monitors: 0"));
    }
    Started program(x.display());
    const QString id = waitForWindow(program, x.display());
    QVERIFY2(!id.isEmpty(), program.process.readAllStandardError().constData());
    const QRect window = windowRect(id, x.display());
    if (expected.isEmpty()) {
      QVERIFY2(QRect(0, 0, 1024, 768).contains(window),
               qPrintable(QString("the window is at %1,%2").arg(window.x()).arg(window.y())));
    } else {
      QCOMPARE(window, expected);
    }
    run({"xdotool", "key", "--window", id, "Escape"}, x.display());
    QVERIFY(program.process.waitForFinished(15000));
    QCOMPARE(program.process.exitCode(), 0);
  }

  // A window manager that asks to hear when the window has drawn itself after a configure
  // (mutter shows nothing new of the window until then) hears it, also when the configure
  // changes nothing and so brings no paint of its own.
  void answersASyncRequest() {
    XServer x;
    QVERIFY(x.up());
    Started program(x.display());
    const QString id = waitForWindow(program, x.display());
    QVERIFY2(!id.isEmpty(), program.process.readAllStandardError().constData());
    SyncingManager manager(x.display());
    const xcb_window_t window = id.toUInt();
    const quint32 counter = manager.counterOf(window);
    QVERIFY2(counter != 0, "the window names no sync counter");
    QTest::qWait(500);  // drawn and settled: nothing left to paint
    manager.askAndConfigure(window, 7, windowRect(id, x.display()));
    QTRY_COMPARE_WITH_TIMEOUT(manager.valueOf(counter), std::optional<quint32>(7), 10000);
    run({"xdotool", "key", "--window", id, "Escape"}, x.display());
    QVERIFY(program.process.waitForFinished(15000));
    QCOMPARE(program.process.exitCode(), 0);
  }

  void paletteScreen() {
    XServer x(8);
    QVERIFY(x.up());
    Started program(x.display());
    QVERIFY2(program.process.waitForFinished(20000), "the program shows a window it cannot draw");
    QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process.exitCode(), 255);
    const QStringList lines =
        QString::fromUtf8(program.process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains("8 bits"), qPrintable(lines[0]));
  }
};

QTEST_GUILESS_MAIN(StartTest)
#include "test_e2e_start.moc"
