// The desktop layer on a freedesktop system: reading mimeapps.list and desktop entries, the
// directories they are looked for in, the lookup of the web command over a fixture tree, and
// starting a program without a shell. Nothing here opens an address.
#include <QtTest>

#include <sys/stat.h>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/processes.h"
#include "ui/desktop/command_line.h"
#include "ui/desktop/desktop_entry.h"
#include "ui/desktop/mime_apps.h"
#include "ui/desktop/xdg_desktop.h"
#include "ui/desktop/xdg_paths.h"

using namespace zq;

Q_DECLARE_METATYPE(std::optional<std::string>)
using Strings = std::vector<std::string>;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
  QVERIFY(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// A home and a system data directory under a temporary folder.
struct XdgTree {
  QTemporaryDir root;
  XdgDirs dirs() const {
    const std::string r = root.path().toStdString();
    return XdgDirs{r + "/config", {r + "/etc-xdg"}, r + "/data", {r + "/usr-share"}, {"xfce"}};
  }
  QString path(const QString& relative) const { return root.path() + '/' + relative; }
};

// Every program exists, so that the fixture's made-up commands count as installed.
bool anyProgram(std::string_view) {
  return true;
}

}  // namespace

class XdgDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void defaultApplications_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<Strings>("ids");
    QTest::newRow("one") << QByteArray("[Default Applications]\ntext/html=firefox-esr.desktop\n")
                         << Strings{"firefox-esr.desktop"};
    QTest::newRow("several, blanks, trailing ;")
        << QByteArray("[Default Applications]\r\n text/html = a.desktop; b.desktop;;\r\n")
        << Strings{"a.desktop", "b.desktop"};
    QTest::newRow("other groups and types ignored")
        << QByteArray(
               "[Added Associations]\ntext/html=x.desktop\n[Default Applications]\n"
               "# text/html=c.desktop\ntext/htmlx=y.desktop\nimage/png=z.desktop\n")
        << Strings{};
    QTest::newRow("last group wins nothing: all defaults kept in order")
        << QByteArray(
               "[Default Applications]\ntext/html=a.desktop\n[Default Applications]\n"
               "text/html=b.desktop\n")
        << Strings{"a.desktop", "b.desktop"};
    QTest::newRow("garbage") << QByteArray("\x00\xFF[\n=\n[Default Applications\ntext/html=q")
                             << Strings{};
  }
  void defaultApplications() {
    QFETCH(QByteArray, list);
    QFETCH(Strings, ids);
    QCOMPARE(zq::defaultApplications(std::string_view(list.constData(), list.size()), "text/html"),
             ids);
  }

  void desktopEntryExec_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<std::optional<std::string>>("exec");
    using Opt = std::optional<std::string>;
    QTest::newRow("plain") << QByteArray("[Desktop Entry]\nName=B\nExec=/usr/bin/b %u\n")
                           << Opt("/usr/bin/b %u");
    QTest::newRow("string escapes undone, quoting escapes kept")
        << QByteArray("[Desktop Entry]\nExec=b\\s\"x\\\\\\\\y\\\\\"z\" %U\n")
        << Opt("b \"x\\\\y\\\"z\" %U");
    QTest::newRow("actions and translations ignored")
        << QByteArray("[Desktop Entry]\nExec[de]=de %u\nExec=b %u\n[Desktop Action new]\nExec=n\n")
        << Opt("b %u");
    QTest::newRow("only in an action") << QByteArray("[Desktop Action new]\nExec=n %u\n") << Opt();
    QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nExec=b %u\nHidden=true\n") << Opt();
    QTest::newRow("empty") << QByteArray("[Desktop Entry]\nExec=\n") << Opt();
  }
  void desktopEntryExec() {
    QFETCH(QByteArray, entry);
    QFETCH(std::optional<std::string>, exec);
    QCOMPARE(zq::desktopEntryExec(std::string_view(entry.constData(), entry.size())), exec);
  }

  void execToCommandLine_data() {
    QTest::addColumn<std::string>("exec");
    QTest::addColumn<std::optional<std::string>>("line");
    using Opt = std::optional<std::string>;
    // With the entry's icon, name and location (the fields column).
    QTest::newRow("%i %c %k expanded, quoted")
        << std::string("b %i --class=%c %k %u")
        << Opt("b --icon \"web-browser\" --class=\"My \\\"Web\\\" \\$1\" "
               "\"/usr/share/applications/b.desktop\" %1");
    QTest::newRow("%u") << std::string("firefox-esr %u") << Opt("firefox-esr %1");
    QTest::newRow("%U") << std::string("chromium %U") << Opt("chromium %1");
    QTest::newRow("%f and %F") << std::string("b %f %F") << Opt("b %1 %1");
    QTest::newRow("optional codes dropped")
        << std::string("b %i --class=%c %k %u") << Opt("b  --class=  %1");
    QTest::newRow("%% is a percent sign") << std::string("b --p=100%% %u") << Opt("b --p=100% %1");
    QTest::newRow("no code") << std::string("b --new") << Opt("b --new");
    QTest::newRow("unknown code") << std::string("b %x") << Opt();
    QTest::newRow("%1 is no field code") << std::string("b %1") << Opt();
    QTest::newRow("lone % at the end") << std::string("b %") << Opt();
    QTest::newRow("nothing left") << std::string("%i") << Opt();
  }
  void execToCommandLine() {
    QFETCH(std::string, exec);
    QFETCH(std::optional<std::string>, line);
    const bool withFields = QByteArray(QTest::currentDataTag()).contains("expanded");
    const EntryFields fields = withFields ? EntryFields{"web-browser", "My \"Web\" $1",
                                                        "/usr/share/applications/b.desktop"}
                                          : EntryFields{};
    QCOMPARE(zq::execToCommandLine(exec, fields), line);
    if (withFields && line) {
      // What the fallback starts: each field one argument, as written.
      const auto words = splitCommandLine(*line);
      QVERIFY(words.has_value());
      QCOMPARE(*words, (Strings{"b", "--icon", "web-browser", "--class=My \"Web\" $1",
                                "/usr/share/applications/b.desktop", "%1"}));
    }
  }

  void xdgDirsFromTheEnvironment() {
    std::map<std::string, std::string> env{
        {"HOME", "/home/u"}, {"XDG_DATA_DIRS", ""}, {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}};
    const XdgDirs dirs = xdgDirs([&](std::string_view name) -> std::optional<std::string> {
      const auto it = env.find(std::string(name));
      return it == env.end() ? std::nullopt : std::optional(it->second);
    });
    QCOMPARE(dirs.configHome, "/home/u/.config");
    QCOMPARE(dirs.configDirs, Strings{"/etc/xdg"});
    QCOMPARE(dirs.dataHome, "/home/u/.local/share");
    QCOMPARE(dirs.dataDirs, (Strings{"/usr/local/share", "/usr/share"}));  // empty means unset
    QCOMPARE(dirs.desktops, (Strings{"ubuntu", "gnome"}));

    env = {{"HOME", "/h"},
           {"XDG_CONFIG_HOME", "/c"},
           {"XDG_CONFIG_DIRS", "/e1::/e2"},
           {"XDG_DATA_HOME", "/d"},
           {"XDG_DATA_DIRS", "/s1:/s2"}};
    const XdgDirs set = xdgDirs([&](std::string_view name) -> std::optional<std::string> {
      const auto it = env.find(std::string(name));
      return it == env.end() ? std::nullopt : std::optional(it->second);
    });
    QCOMPARE(set.configHome, "/c");
    QCOMPARE(set.configDirs, (Strings{"/e1", "/e2"}));
    QCOMPARE(set.dataDirs, (Strings{"/s1", "/s2"}));
    QVERIFY(set.desktops.empty());
  }

  void listsAreLookedForInOrder() {
    const XdgDirs dirs{"/c", {"/e"}, "/d", {"/s"}, {"xfce"}};
    QCOMPARE(mimeappsListPaths(dirs),
             (Strings{"/c/xfce-mimeapps.list", "/c/mimeapps.list", "/e/xfce-mimeapps.list",
                      "/e/mimeapps.list", "/d/applications/xfce-mimeapps.list",
                      "/d/applications/mimeapps.list", "/s/applications/xfce-mimeapps.list",
                      "/s/applications/mimeapps.list"}));
    QCOMPARE(applicationDirs(dirs), (Strings{"/d/applications", "/s/applications"}));
  }

  void registeredWebCommandOverAFixture() {
    XdgTree tree;
    const XdgDirs dirs = tree.dirs();
    QCOMPARE(preferredCommand(dirs, "text/html", anyProgram), std::nullopt);  // nothing registered

    // A system default, with its entry installed system-wide.
    writeFile(tree.path("usr-share/applications/mimeapps.list"),
              "[Default Applications]\ntext/html=sys.desktop\n");
    writeFile(tree.path("usr-share/applications/sys.desktop"),
              "[Desktop Entry]\nType=Application\nExec=/usr/bin/sys-browser %U\n");
    QCOMPARE(preferredCommand(dirs, "text/html", anyProgram),
             std::optional<std::string>("/usr/bin/sys-browser %1"));

    // The user's choice wins; a missing or broken entry gives way to the next default.
    writeFile(tree.path("config/mimeapps.list"),
              "[Default Applications]\ntext/html=gone.desktop;broken.desktop;mine.desktop\n");
    writeFile(tree.path("data/applications/broken.desktop"), "[Desktop Entry]\nExec=b %x\n");
    writeFile(tree.path("data/applications/mine.desktop"),
              "[Desktop Entry]\nExec=\"/opt/my browser/run\" --new %u\n");
    QCOMPARE(preferredCommand(dirs, "text/html", anyProgram),
             std::optional<std::string>("\"/opt/my browser/run\" --new %1"));

    // A user entry hides the system entry of the same name.
    writeFile(tree.path("data/applications/sys.desktop"), "[Desktop Entry]\nExec=user-sys %u\n");
    writeFile(tree.path("config/xfce-mimeapps.list"),
              "[Default Applications]\ntext/html=sys.desktop\n");
    QCOMPARE(preferredCommand(dirs, "text/html", anyProgram),
             std::optional<std::string>("user-sys %1"));

    // IDs that would leave the applications folders are not followed.
    writeFile(tree.path("config/xfce-mimeapps.list"),
              "[Default Applications]\ntext/html=../../evil.desktop;/etc/evil.desktop\n");
    writeFile(tree.path("data/evil.desktop"), "[Desktop Entry]\nExec=evil %u\n");
    QCOMPARE(preferredCommand(dirs, "text/html", anyProgram),
             std::optional<std::string>("\"/opt/my browser/run\" --new %1"));
  }

  // The rest of the freedesktop rules, each over a small tree of its own: what the fallback
  // finds when the defaults give nothing, and what it must pass over.
  void preferredCommandRules_data() {
    QTest::addColumn<QStringList>("files");  // path, content, path, content, ...
    QTest::addColumn<QStringList>("missingPrograms");
    QTest::addColumn<std::optional<std::string>>("command");
    using Opt = std::optional<std::string>;
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nExec=%1 %u\n");
    QTest::newRow("added association")
        << QStringList{"config/mimeapps.list", "[Added Associations]\ntext/html=a.desktop;\n",
                       "usr-share/applications/a.desktop", entry.arg("added")}
        << QStringList{} << Opt("added %1");
    QTest::newRow("mimeinfo.cache when no list names one")
        << QStringList{"usr-share/applications/mimeinfo.cache",
                       "[MIME Cache]\ntext/html=c.desktop;\n", "usr-share/applications/c.desktop",
                       entry.arg("cached")}
        << QStringList{} << Opt("cached %1");
    QTest::newRow("removed by the user: the next one")
        << QStringList{"config/mimeapps.list",
                       "[Removed Associations]\ntext/html=c.desktop;\n",
                       "usr-share/applications/mimeinfo.cache",
                       "[MIME Cache]\ntext/html=c.desktop;d.desktop;\n",
                       "usr-share/applications/c.desktop",
                       entry.arg("cached"),
                       "usr-share/applications/d.desktop",
                       entry.arg("next")}
        << QStringList{} << Opt("next %1");
    QTest::newRow("a system list cannot remove what the user adds")
        << QStringList{"config/mimeapps.list",
                       "[Added Associations]\ntext/html=a.desktop;\n",
                       "etc-xdg/mimeapps.list",
                       "[Removed Associations]\ntext/html=a.desktop;\n",
                       "usr-share/applications/a.desktop",
                       entry.arg("added")}
        << QStringList{} << Opt("added %1");
    QTest::newRow("vendor-app.desktop is vendor/app.desktop")
        << QStringList{"config/mimeapps.list",
                       "[Default Applications]\ntext/html=acme-web.desktop\n",
                       "usr-share/applications/acme/web.desktop", entry.arg("acme")}
        << QStringList{} << Opt("acme %1");
    QTest::newRow("TryExec missing: passed over")
        << QStringList{"config/mimeapps.list",
                       "[Default Applications]\ntext/html=t.desktop;u.desktop\n",
                       "usr-share/applications/t.desktop",
                       "[Desktop Entry]\nTryExec=gone\nExec=tried %u\n",
                       "usr-share/applications/u.desktop",
                       entry.arg("usable")}
        << QStringList{"gone"} << Opt("usable %1");
    QTest::newRow("Exec's program missing: passed over")
        << QStringList{"config/mimeapps.list",
                       "[Default Applications]\ntext/html=t.desktop;u.desktop\n",
                       "usr-share/applications/t.desktop",
                       entry.arg("gone"),
                       "usr-share/applications/u.desktop",
                       entry.arg("usable")}
        << QStringList{"gone"} << Opt("usable %1");
    QTest::newRow("a list too large to be one is not read")
        << QStringList{"config/mimeapps.list",
                       "[Default Applications]\ntext/html=a.desktop\n#" + QString(300000, 'x'),
                       "usr-share/applications/a.desktop", entry.arg("huge")}
        << QStringList{} << Opt();
  }

  void preferredCommandRules() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, missingPrograms);
    QFETCH(std::optional<std::string>, command);
    XdgTree tree;
    for (qsizetype i = 0; i + 1 < files.size(); i += 2) {
      writeFile(tree.path(files[i]), files[i + 1].toUtf8());
    }
    auto exists = [&](std::string_view program) {
      return !missingPrograms.contains(
          QString::fromUtf8(program.data(), qsizetype(program.size())));
    };
    QCOMPARE(preferredCommand(tree.dirs(), "text/html", exists), command);
  }

  // A FIFO where a list is expected is passed over at once: reading it would wait until
  // someone writes to it.
  void aFifoIsNotWaitedOn() {
    XdgTree tree;
    QVERIFY(QDir().mkpath(tree.path("config")));
    QCOMPARE(::mkfifo(qPrintable(tree.path("config/mimeapps.list")), 0600), 0);
    writeFile(tree.path("etc-xdg/mimeapps.list"), "[Default Applications]\ntext/html=a.desktop\n");
    writeFile(tree.path("usr-share/applications/a.desktop"), "[Desktop Entry]\nExec=sys %u\n");
    QCOMPARE(preferredCommand(tree.dirs(), "text/html", anyProgram),
             std::optional<std::string>("sys %1"));
  }

  void programOnPath() {
    QVERIFY(zq::programOnPath("sh"));
    QVERIFY(zq::programOnPath("/bin/sh"));
    QVERIFY(!zq::programOnPath("zq-no-such-program"));
    QVERIFY(!zq::programOnPath("/etc/passwd"));  // not executable
    QVERIFY(!zq::programOnPath("/tmp"));         // not a file
    QVERIFY(!zq::programOnPath(""));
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

  // A real start, of a harmless program, with arguments that a shell would have acted on.
  void runCommandLineStartsWithoutAShell() {
    QTemporaryDir dir;
    const QString marker = dir.path() + "/marker $HOME;x";
    XdgDesktop desktop(QProcessEnvironment::systemEnvironment());
    const std::string line = "touch \"" + marker.toStdString() + "\"";
    QVERIFY(desktop.runCommandLine(line));
    QTRY_VERIFY(QFileInfo::exists(marker));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"marker $HOME;x"});
  }

  void runCommandLineRefuses_data() {
    QTest::addColumn<std::string>("line");
    QTest::newRow("empty") << std::string();
    QTest::newRow("open quote") << std::string("touch \"/tmp/x");
    QTest::newRow("no such program") << std::string("/nonexistent/zq-no-such-program x");
  }
  void runCommandLineRefuses() {
    QFETCH(std::string, line);
    XdgDesktop desktop(QProcessEnvironment::systemEnvironment());
    QVERIFY(!desktop.runCommandLine(line));
  }
};

QTEST_MAIN(XdgDesktopTest)
#include "test_xdg_desktop.moc"
