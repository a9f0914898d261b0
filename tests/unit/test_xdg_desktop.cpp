// The desktop layer on a freedesktop system: the default handler's verdicts (a stand-in
// xdg-open), and the application registered for web pages, looked up and started by the
// desktop's registry over fixture trees (each in a helper process of its own). Nothing here
// opens an address.
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "desktop/open_target.h"
#include "desktop/xdg_desktop.h"
#include "support/processes.h"

using namespace zq;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
  QVERIFY(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

const QString kTarget = QStringLiteral("https://example.invalid/s?wd=a b&c=%E4\"'$x");

// A private home and XDG tree, with a stand-in browser that records its arguments, one a
// line, and what it sees of two variables.
struct Registry {
  QTemporaryDir root;
  Registry() {
    writeFile(path("browser"),
              "#!/bin/sh\n{ printf '%s\\n' \"$@\"; echo \"probe:${ZQ_PROBE-}\"; "
              "echo \"own:${ZQ_OWN_SETTING-}\"; } > '" +
                  path("args").toUtf8() + "'\n");
    QFile::setPermissions(path("browser"), QFile::ReadOwner | QFile::ExeOwner);
    QDir().mkpath(path("home"));
  }
  QString path(const QString& relative) const { return root.path() + '/' + relative; }

  // Writes `files` (path, content, ...), "@" in a content standing for the tree's root.
  void write(const QStringList& files) const {
    for (qsizetype i = 0; i + 1 < files.size(); i += 2) {
      writeFile(path(files[i]), QString(files[i + 1]).replace('@', root.path()).toUtf8());
    }
  }

  QProcessEnvironment environment() const {
    QProcessEnvironment env;
    env.insert("HOME", path("home"));
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("XDG_CONFIG_HOME", path("config"));
    env.insert("XDG_CONFIG_DIRS", path("etc-xdg"));
    env.insert("XDG_DATA_HOME", path("data"));
    env.insert("XDG_DATA_DIRS", path("usr-share"));
    env.insert("XDG_CURRENT_DESKTOP", "XFCE");
    env.insert("ZQ_PROBE", "user");
    return env;
  }

  // What the stand-in browser was started with; nothing when it was not started.
  std::optional<QStringList> browserArguments() const {
    QFile file(path("args"));
    if (!file.open(QIODevice::ReadOnly)) {
      return std::nullopt;
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    lines.removeLast();  // after the last line break
    return lines;
  }
};

QString entry(const QString& exec, const QString& more = {}) {
  return "[Desktop Entry]\nType=Application\nName=Stand-in\n" + more + "Exec=" + exec + "\n";
}

}  // namespace

Q_DECLARE_METATYPE(std::optional<QStringList>)

class XdgDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // The fallback's limits: a registered command of up to 260 bytes, and with a space and the
  // target up to 520.
  void launchLimits_data() {
    QTest::addColumn<int>("registered");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("within");
    QTest::newRow("usual") << 30 << 40 << true;
    QTest::newRow("registered at 260") << 260 << 10 << true;
    QTest::newRow("registered at 261") << 261 << 10 << false;
    QTest::newRow("with the target at 520") << 260 << 259 << true;
    QTest::newRow("with the target at 521") << 260 << 260 << false;
    QTest::newRow("short command, target of 519") << 0 << 519 << true;
    QTest::newRow("short command, target of 520") << 0 << 520 << false;
  }
  void launchLimits() {
    QFETCH(int, registered);
    QFETCH(int, target);
    QFETCH(bool, within);
    QCOMPARE(withinLaunchLimits(std::string(std::size_t(registered), 'r'),
                                std::string(std::size_t(target), 't')),
             within);
  }

  // An entry that takes only files is handed the address where the file would go, as
  // xdg-open does; every other field code, and the quoting, stay for the registry to expand.
  void execTakingAddresses_data() {
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("taking");
    QTest::newRow("%u kept") << "b --new %u"
                             << "b --new %u";
    QTest::newRow("%U kept") << "b %U --x"
                             << "b %U --x";
    QTest::newRow("%f") << "b %f"
                        << "b %u";
    QTest::newRow("%F") << "dillo %F"
                        << "dillo %U";
    QTest::newRow("no code: at the end") << "b --new"
                                         << "b --new %u";
    QTest::newRow("%% is no code") << "b 100%%f"
                                   << "b 100%%f %u";
    QTest::newRow("other codes kept") << "b %i %c %k %f"
                                      << "b %i %c %k %u";
    QTest::newRow("lone % at the end") << "b %"
                                       << "b % %u";
  }
  void execTakingAddresses() {
    QFETCH(QString, exec);
    QFETCH(QString, taking);
    QCOMPARE(QString::fromStdString(zq::execTakingAddresses(exec.toStdString())), taking);
  }

  // Which application the registry picks for web pages, by the freedesktop rules, and the
  // arguments its desktop entry's Exec line gives it with the target, by the Desktop Entry
  // rules (field codes, quoting). The browser always gets the user's environment, not the
  // program's own settings.
  void webBrowser_data() {
    QTest::addColumn<QStringList>("files");                     // path, content, ...
    QTest::addColumn<std::optional<QStringList>>("arguments");  // nothing: none started
    using Args = std::optional<QStringList>;
    const QString t = kTarget;
    const QString plain = entry("@/browser %u");
    QTest::newRow("nothing registered") << QStringList{} << Args();
    QTest::newRow("the user's default before the system's")
        << QStringList{"config/mimeapps.list",
                       "[Default Applications]\ntext/html=u.desktop\n",
                       "usr-share/applications/mimeapps.list",
                       "[Default Applications]\ntext/html=s.desktop\n",
                       "data/applications/u.desktop",
                       entry("@/browser user %u"),
                       "usr-share/applications/s.desktop",
                       entry("@/browser system %u")}
        << Args(QStringList{"user", t});
    QTest::newRow("the desktop's own list first")
        << QStringList{"config/mimeapps.list",
                       "[Default Applications]\ntext/html=u.desktop\n",
                       "config/xfce-mimeapps.list",
                       "[Default Applications]\ntext/html=x.desktop\n",
                       "data/applications/u.desktop",
                       entry("@/browser user %u"),
                       "data/applications/x.desktop",
                       entry("@/browser xfce %u")}
        << Args(QStringList{"xfce", t});
    QTest::newRow("a missing entry gives way to the next default")
        << QStringList{"config/mimeapps.list",
                       "[Default Applications]\ntext/html=gone.desktop;b.desktop\n",
                       "usr-share/applications/b.desktop", plain}
        << Args(QStringList{t});
    QTest::newRow("added association")
        << QStringList{"config/mimeapps.list", "[Added Associations]\ntext/html=a.desktop;\n",
                       "usr-share/applications/a.desktop", entry("@/browser added %u")}
        << Args(QStringList{"added", t});
    QTest::newRow("removed by the user: the next one")
        << QStringList{"config/mimeapps.list",
                       "[Removed Associations]\ntext/html=c.desktop;\n",
                       "usr-share/applications/mimeinfo.cache",
                       "[MIME Cache]\ntext/html=c.desktop;d.desktop;\n",
                       "usr-share/applications/c.desktop",
                       entry("@/browser removed %u"),
                       "usr-share/applications/d.desktop",
                       entry("@/browser next %u")}
        << Args(QStringList{"next", t});
    QTest::newRow("vendor-app.desktop is vendor/app.desktop")
        << QStringList{"config/mimeapps.list",
                       "[Default Applications]\ntext/html=acme-web.desktop\n",
                       "usr-share/applications/acme/web.desktop", entry("@/browser acme %u")}
        << Args(QStringList{"acme", t});
    QTest::newRow("TryExec missing: passed over")
        << QStringList{"config/mimeapps.list",
                       "[Default Applications]\ntext/html=t.desktop;u.desktop\n",
                       "usr-share/applications/t.desktop",
                       entry("@/browser tried %u", "TryExec=zq-no-such-program\n"),
                       "usr-share/applications/u.desktop",
                       entry("@/browser usable %u")}
        << Args(QStringList{"usable", t});
    QTest::newRow("Exec's program missing: not started")
        << QStringList{"config/mimeapps.list", "[Default Applications]\ntext/html=g.desktop\n",
                       "usr-share/applications/g.desktop", entry("@/zq-no-such-program %u")}
        << Args();
    // The Exec line's own rules.
    const auto exec = [](const QString& line, const QString& more = {}) {
      return QStringList{"config/mimeapps.list", "[Default Applications]\ntext/html=e.desktop\n",
                         "data/applications/e.desktop", entry(line, more)};
    };
    QTest::newRow("quoted arguments")
        << exec("\"@/browser\" \"a b\" \"c\\\\\"d\" %u") << Args(QStringList{"a b", "c\"d", t});
    QTest::newRow("%% is a percent sign")
        << exec("@/browser --x=%%1 %u") << Args(QStringList{"--x=%1", t});
    QTest::newRow("%i is --icon and the icon")
        << exec("@/browser %i %u", "Icon=x%1y\n") << Args(QStringList{"--icon", "x%1y", t});
    QTest::newRow("%U, arguments after it kept")
        << exec("@/browser %U --new-tab") << Args(QStringList{t, "--new-tab"});
    QTest::newRow("%F: the address where the files go")
        << exec("@/browser %F") << Args(QStringList{t});
    QTest::newRow("no field code: the address at the end")
        << exec("@/browser --new") << Args(QStringList{"--new", t});
    QTest::newRow("registered command over 260 bytes")
        << exec("@/browser --" + QString(260, 'x') + " %u") << Args();
  }
  void webBrowser() {
    QFETCH(QStringList, files);
    QFETCH(std::optional<QStringList>, arguments);
    Registry registry;
    registry.write(files);
    QProcess probe;
    probe.setProcessEnvironment(registry.environment());
    probe.start(QStringLiteral(ZQ_WEB_BROWSER_PROBE), {kTarget});
    QVERIFY(probe.waitForFinished(10000));
    QCOMPARE(probe.exitCode(), 0);
    const QList<QByteArray> said = probe.readAllStandardOutput().split('\n');
    QCOMPARE(said.contains("started"), arguments.has_value());
    QCOMPARE(said.contains("not started"), !arguments.has_value());
    if (arguments) {
      QTRY_VERIFY(registry.browserArguments().has_value());
      const QStringList expected = *arguments + QStringList{"probe:user", "own:"};
      QTRY_COMPARE(registry.browserArguments().value_or(QStringList()), expected);
    } else {
      QTest::qWait(100);
      QVERIFY(!registry.browserArguments().has_value());
    }
  }

  // A FIFO where the user's mimeapps.list belongs: the registry waits until it can open it,
  // and the window must not. The event loop turns while the answer is out; once something
  // opens the other end, the FIFO is passed over (it is no list) and the system's default
  // starts.
  void aFifoListDoesNotHoldTheEventLoop() {
    Registry registry;
    registry.write({"etc-xdg/mimeapps.list", "[Default Applications]\ntext/html=f.desktop\n",
                    "usr-share/applications/f.desktop", entry("@/browser system %u")});
    QVERIFY(QDir().mkpath(registry.path("config")));
    const QString list = registry.path("config/mimeapps.list");
    QCOMPARE(::mkfifo(qPrintable(list), 0600), 0);
    QProcess probe;
    probe.setProcessEnvironment(registry.environment());
    probe.start(QStringLiteral(ZQ_WEB_BROWSER_PROBE), {kTarget});
    QVERIFY(probe.waitForReadyRead(10000));
    QCOMPARE(probe.readLine(), QByteArray("answering\n"));
    QFile fifo(list);
    QVERIFY(fifo.open(QIODevice::WriteOnly));
    QVERIFY(probe.waitForFinished(10000));
    fifo.close();
    QCOMPARE(probe.readAll(), QByteArray("started\n"));
    const QStringList expected{"system", kTarget, "probe:user", "own:"};
    QTRY_COMPARE(registry.browserArguments().value_or(QStringList()), expected);
  }

  // Where the user's process limit leaves no thread for the lookup, nothing is started and
  // the program goes on (as root, the probe runs as nobody: root is not held to the limit).
  void noThreadToBeHad() {
    QString probePath = QStringLiteral(ZQ_WEB_BROWSER_PROBE);
    QStringList asNobody;
    QTemporaryDir copy;
    if (::geteuid() == 0) {
      // A copy that nobody can run, wherever the build is (a root's home is closed to others).
      const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadOther | QFile::ExeOther;
      QVERIFY(QFile::setPermissions(copy.path(), open));
      QVERIFY(QFile::copy(probePath, copy.path() + "/probe"));
      QVERIFY(QFile::setPermissions(copy.path() + "/probe", open));
      probePath = copy.path() + "/probe";
      asNobody = QStringList{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    }
    QStringList command = asNobody + QStringList{"prlimit", "--nproc=1", probePath, kTarget};
    QProcess probe;
    probe.setWorkingDirectory(QStringLiteral("/"));
    // A sanitizer build's leak checker needs a thread of its own at exit, which the limit
    // denies too.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    probe.setProcessEnvironment(env);
    probe.start(command.takeFirst(), command);
    QVERIFY(probe.waitForFinished(10000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY(probe.readAllStandardOutput().split('\n').contains("not started"));
  }

  // The real default handler, played by a stand-in xdg-open first on PATH: its exit code
  // inside the grace period decides, a handler still running at its end counts as a launch,
  // and a missing one as a refusal. The verdict always comes later, from the event loop, and
  // no child is left unreaped.
  void defaultHandlerVerdicts_data() {
    QTest::addColumn<QByteArray>("script");  // empty: no xdg-open at all
    QTest::addColumn<bool>("opened");
    QTest::newRow("exits 0") << QByteArray("exit 0") << true;
    QTest::newRow("syntax error: exits 1") << QByteArray("exit 1") << false;
    QTest::newRow("file not found: exits 2") << QByteArray("exit 2") << false;
    QTest::newRow("no handler: exits 3") << QByteArray("exit 3") << false;
    QTest::newRow("no handler: exits 4") << QByteArray("exit 4") << false;
    QTest::newRow("killed by a signal") << QByteArray("kill -9 $$") << false;
    QTest::newRow("waits for its browser") << QByteArray("exec sleep 30") << true;
    QTest::newRow("not installed") << QByteArray() << false;
  }

  void defaultHandlerVerdicts() {
    QFETCH(QByteArray, script);
    QFETCH(bool, opened);
    QTemporaryDir bin;
    const QByteArray log = bin.path().toUtf8() + "/args";
    if (!script.isEmpty()) {
      writeFile(bin.path() + "/xdg-open",
                "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + log + "'\n" + script + "\n");
      QFile::setPermissions(bin.path() + "/xdg-open", QFile::ReadOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":/usr/bin:/bin");
    std::optional<bool> verdict;
    {
      XdgDesktop desktop(QProcessEnvironment::systemEnvironment());
      desktop.openWithDefaultHandler("https://example.invalid/a b?c=%E4&d",
                                     [&](bool o) { verdict = o; });
      QVERIFY(!verdict);  // never before the call returns
      QTRY_VERIFY_WITH_TIMEOUT(verdict.has_value(), XdgDesktop::kGracePeriodMs + 5000);
      QCOMPARE(*verdict, opened);
      if (!script.isEmpty()) {
        QFile args(QString::fromUtf8(log));
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(args.readAll(), QByteArray("https://example.invalid/a b?c=%E4&d\n"));
      }
    }  // a handler still running is ended here
    qputenv("PATH", path);
    QTRY_COMPARE(testing::zombieChildren(QCoreApplication::applicationPid()), 0);
  }
};

QTEST_MAIN(XdgDesktopTest)
#include "test_xdg_desktop.moc"
