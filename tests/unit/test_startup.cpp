// The start-up and shutdown sequence of the real program, run in child processes: step order,
// exit codes, the failure path, and one clear line when the toolkit cannot start.
#include <QtTest>

#include <QMessageBox>

namespace {

struct Run {
  int exitCode = -1;
  QProcess::ExitStatus status = QProcess::CrashExit;
  QStringList out;
  QString err;
};

Run run(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, args);
  Run result;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return result;
  }
  result.exitCode = process.exitCode();
  result.status = process.exitStatus();
  result.out = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  result.err = QString::fromUtf8(process.readAllStandardError());
  return result;
}

QProcessEnvironment offscreen() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  return env;
}

// "create MainWindow", then every control from the last table row to the first.
QStringList creationSteps() {
  return {"create MainWindow", "create 画板1", "create 画板2",      "create 画板4",
          "create 画板8",      "create 画板6", "create 画板3",      "create 画板5",
          "create 时钟8",      "create 画板7", "create 画板9",      "create 按钮1",
          "create 标签1",      "create 时钟",  "create 超级链接框1"};
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void normalRunInOrder() {
    const Run r = run(ZQ_STARTUP_PROBE, {"normal"}, offscreen());
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 0);
    QStringList expected{"InitProgram", "ExitProgram registered"};
    expected << creationSteps();
    expected << "MainWindowCreated"
             << "state: window hidden, 12 controls shown inside"
             << "shown"
             << "focus: 按钮1"
             << "desktop file: " ZQ_APP_ID  // the name of the installed desktop entry
             << "ExitProgram"
             << "returned 0";
    QCOMPARE(r.out, expected);
  }

  void creationFailure_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("creations");
    QTest::newRow("the window") << "MainWindow" << 1;
    QTest::newRow("a panel") << "画板5" << 8;
    QTest::newRow("the last control") << "超级链接框1" << 15;
  }

  // A modal error box reports that the start-up window failed to load; once dismissed the
  // process ends with -1 and the exit hook never runs.
  void creationFailure() {
    QFETCH(QString, what);
    QFETCH(int, creations);
    const Run r = run(ZQ_STARTUP_PROBE, {"fail:" + what}, offscreen());
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 255);
    QStringList expected{"InitProgram", "ExitProgram registered"};
    expected << creationSteps().mid(0, creations);
    expected << QStringLiteral(u"box: icon=%1 text=启动窗口载入失败。 modal=yes mainwindow=none")
                    .arg(int(QMessageBox::Critical))
             << "returned -1";
    QCOMPARE(r.out, expected);
  }

  // The toolkit starts itself; where it cannot, the line names the cause it reported, never
  // its advice to reinstall, and the process ends with -1 instead of a core dump.
  void badPlatformSettings_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("lines");  // a part of each stderr line, in order
    QTest::newRow("no display at all")
        << QStringList{} << QStringList{"no X display is named (DISPLAY is not set)"};
    QTest::newRow("no X server there")
        << QStringList{"DISPLAY=:4097"} << QStringList{"cannot connect to the X server at :4097"};
    QTest::newRow("unknown platform")
        << QStringList{"QT_QPA_PLATFORM=nonsense"} << QStringList{"\"nonsense\" is not installed"};
    QTest::newRow("empty platform")
        << QStringList{"QT_QPA_PLATFORM=:"} << QStringList{"no platform of the toolkit"};
    QTest::newRow("linuxfb without a frame buffer")
        << QStringList{"QT_QPA_PLATFORM=linuxfb"} << QStringList{"cannot show the window"};
    QTest::newRow("eglfs without a GPU")
        << QStringList{"QT_QPA_PLATFORM=eglfs"} << QStringList{"cannot show the window"};
    QTest::newRow("Wayland asked, no compositor")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-97",
                       "XDG_RUNTIME_DIR=/tmp"}
        << QStringList{"no Wayland compositor at wayland-97"};
    QTest::newRow("stale WAYLAND_DISPLAY, no X")
        << QStringList{"WAYLAND_DISPLAY=wayland-97"}
        << QStringList{"no Wayland compositor at wayland-97; no X display is named"};
    QTest::newRow("a scale factor that leaves a speck")
        << QStringList{"QT_QPA_PLATFORM=offscreen", "QT_SCALE_FACTOR=0.01"}
        << QStringList{"a scale factor of 0.01 leaves it 5 x 3 pixels"};
  }

  void badPlatformSettings() {
    QFETCH(QStringList, settings);
    QFETCH(QStringList, lines);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY", "QT_SCALE_FACTOR", "XDG_RUNTIME_DIR"}) {
      env.remove(name);
    }
    for (const QString& setting : settings) {
      env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    }
    const Run r = run(ZQ_PROGRAM, {}, env);
    QCOMPARE(r.status, QProcess::NormalExit);  // no abort, no core dump
    QCOMPARE(r.exitCode, 255);
    QVERIFY(r.out.isEmpty());
    const QStringList got = r.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(got.size(), lines.size());
    QVERIFY2(!r.err.contains("Reinstall"), qPrintable(r.err));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      QVERIFY2(got[i].startsWith("zembroltquorvane: ") && got[i].contains(lines[i]),
               qPrintable(r.err));
    }
  }

  // Arguments are ignored, the toolkit's own included: the program goes for the display.
  void argumentsAreIgnored() {
    const Run r = run(ZQ_PROGRAM, {"-platform", "offscreen", "--help-me", "--", "--help"},
                      unreachableDisplay());
    QCOMPARE(r.exitCode, 255);
    QVERIFY2(r.err.contains("cannot connect to the X server at :4097"), qPrintable(r.err));
  }

  // A terminal user's question is answered on stdout without a display: the one named here
  // has no server, so a program that tried to open it would end with 255.
  void answersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("out");  // the first lines
    QTest::newRow("--version") << QStringList{"--version"} << QStringList{"zembroltquorvane 0.1.0"};
    QTest::newRow("--help") << QStringList{"--help"}
                            << QStringList{"Usage: zembroltquorvane [--help | --version]"};
    QTest::newRow("-h among ignored words")
        << QStringList{"-platform", "offscreen", "-h"}
        << QStringList{"Usage: zembroltquorvane [--help | --version]"};
  }

  void answersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, out);
    const Run r = run(ZQ_PROGRAM, arguments, unreachableDisplay());
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out.mid(0, out.size()), out);
  }

  // The help says what the window shows and that nothing else is taken.
  void helpTellsWhatItIs() {
    const Run r = run(ZQ_PROGRAM, {"--help"}, unreachableDisplay());
    const QString help = r.out.join('\n');
    QVERIFY2(help.contains("motion afterimage illusion"), qPrintable(help));
    QVERIFY2(help.contains("takes no other argument"), qPrintable(help));
    for (const QString& line : r.out) {
      QVERIFY2(line.size() <= 80, qPrintable(line));
    }
  }

  // An answer that cannot be written is no success.
  void answerThatCannotBeWritten() {
    QProcess process;
    process.setProcessEnvironment(unreachableDisplay());
    process.setStandardOutputFile("/dev/full");
    process.start(ZQ_PROGRAM, {"--version"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QString("zembroltquorvane: cannot write to standard output\n"));
  }

 private:
  static QProcessEnvironment unreachableDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("WAYLAND_DISPLAY");
    env.insert("DISPLAY", ":4097");
    return env;
  }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "test_startup.moc"
