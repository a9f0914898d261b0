// GBK to and from the toolkit's Unicode: the program's texts, the bytes that stand for them,
// and what becomes of bytes that are not GBK.
#include <QtTest>

#include "controls/gbk.h"

using namespace Qt::StringLiterals;

using zq::fromGbk;
using zq::toGbk;

class GbkTest : public QObject {
  Q_OBJECT

 private slots:
  void roundTrip_data() {
    QTest::addColumn<QByteArray>("gbk");
    QTest::addColumn<QString>("text");
    QTest::newRow("开始") << QByteArray("\xBF\xAA\xCA\xBC") << u"开始"_s;
    QTest::newRow("停止") << QByteArray("\xCD\xA3\xD6\xB9") << u"停止"_s;
    QTest::newRow("typographic quotes, full-width comma")
        << QByteArray("\xA1\xB0\xBF\xAA\xCA\xBC\xA1\xB1\xA3\xAC") << u"“开始”，"_s;
    QTest::newRow("ASCII, line break") << QByteArray("Zembrolt~~\r\n") << u"Zembrolt~~\r\n"_s;
    QTest::newRow("empty") << QByteArray() << QString();
  }
  void roundTrip() {
    QFETCH(QByteArray, gbk);
    QFETCH(QString, text);
    QCOMPARE(fromGbk(std::string_view(gbk.constData(), std::size_t(gbk.size()))), text);
    QCOMPARE(toGbk(text), gbk);
  }

  // Any bytes may be written as a caption: what is not GBK shows as U+FFFD, and what follows
  // is read on.
  void notGbk_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("a lead byte cut short at the end") << QByteArray("a\xBF") << u"a\uFFFD"_s;
    // Code page 936 has the euro sign at 0x80; 0xFF is nothing.
    QTest::newRow("0x80 and 0xFF") << QByteArray("\x80x\xFF") << u"\u20ACx\uFFFD"_s;
    QTest::newRow("a bad trail byte") << QByteArray(
                                             "\xBF\x20"
                                             "b")
                                      << u"\uFFFD b"_s;
  }
  void notGbk() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(fromGbk(std::string_view(bytes.constData(), std::size_t(bytes.size()))), text);
  }

  void notInGbk() { QCOMPARE(toGbk(u"a😀b"_s), QByteArray("a?b")); }
};

QTEST_GUILESS_MAIN(GbkTest)
#include "test_gbk.moc"
