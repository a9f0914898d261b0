// What the command line asks for: only the help and version options are read; everything else,
// the toolkit's own options included, is ignored as before.
#include <QtTest>

#include "program/command_line.h"

namespace zq {

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void request_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLineRequest>("request");
    QTest::newRow("none") << QStringList{} << CommandLineRequest::Run;
    QTest::newRow("--help") << QStringList{"--help"} << CommandLineRequest::Help;
    QTest::newRow("-h") << QStringList{"-h"} << CommandLineRequest::Help;
    QTest::newRow("--version") << QStringList{"--version"} << CommandLineRequest::Version;
    QTest::newRow("-v") << QStringList{"-v"} << CommandLineRequest::Version;
    QTest::newRow("help wins over version")
        << QStringList{"--version", "--help"} << CommandLineRequest::Help;
    QTest::newRow("after ignored words")
        << QStringList{"picture.jpg", "--fast", "--version"} << CommandLineRequest::Version;
    QTest::newRow("unknown options")
        << QStringList{"--nonsense", "-x", "--help-me"} << CommandLineRequest::Run;
    // The toolkit's single-dash words; read as bundled letters "-reverse" would hold a -v.
    QTest::newRow("the toolkit's options")
        << QStringList{"-reverse", "-platform", "offscreen"} << CommandLineRequest::Run;
    QTest::newRow("after --, a word") << QStringList{"--", "--help"} << CommandLineRequest::Run;
  }

  void request() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLineRequest, request);
    QCOMPARE(commandLineRequest(arguments), request);
  }
};

}  // namespace zq

QTEST_GUILESS_MAIN(zq::CommandLineTest)
#include "test_command_line.moc"
