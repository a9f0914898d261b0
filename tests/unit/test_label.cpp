// The instruction label: its text, its font, and how it lays the text out and paints it
// (offscreen platform).
#include <QtTest>

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

#include "controls/colours.h"
#include "controls/gbk.h"
#include "controls/label.h"
#include "program/instruction_text.h"
#include "program/main_window.h"
#include "support/pixels.h"
#include "support/window_fixture.h"

using namespace Qt::StringLiterals;

using namespace zq;
using testing::grab;

namespace {

// Glyph pixels: the core of a black stroke, whatever the smoothing at its edges.
bool isInk(QRgb pixel) {
  return qRed(pixel) < 0x50 && qGreen(pixel) < 0x50 && qBlue(pixel) < 0x50;
}

int inkIn(const QImage& image, const QRect& area) {
  return testing::countPixels(image, area, &isInk);
}

// A label on a white parent, so anything drawn outside the label shows.
struct LoneLabel {
  QWidget parent;
  QLabel* label;
  explicit LoneLabel(const QString& text, QRect place = {10, 10, 212, 116}) {
    parent.resize(place.right() + 30, place.bottom() + 30);
    parent.setAutoFillBackground(true);
    QPalette white = parent.palette();
    white.setColor(QPalette::Window, Qt::white);
    parent.setPalette(white);
    const QByteArray gbk = toGbk(text);
    label = createLabel(&parent, std::string_view(gbk.constData(), gbk.size()));
    label->setGeometry(place);
    parent.show();
  }
};

const QString kParagraph1 = QStringLiteral(
    u"点击“开始”后一直盯着中间的十字的看，你会发现周围的紫色慢慢变淡，变为绿色，最后只剩下一个"
    u"绿色的点在那里转~~~");
const QString kParagraph2 = QStringLiteral(
    u"如果没成功，那就注意是否你的视线出线了偏移，并未紧盯十字，如果成功的可以去Zembrolt和大家"
    u"一起交流哦~~");

}  // namespace

class LabelTest : public QObject {
  Q_OBJECT

 private slots:
  void instructionTextIsExact() {
    const QString text = fromGbk(kInstructionText);
    QCOMPARE(text, kParagraph1 + QStringLiteral("\r\n") + kParagraph2);
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    // And back: the stored bytes are exactly what the codec makes of the text.
    const QByteArray bytes = toGbk(text);
    QCOMPARE(std::string_view(bytes.constData(), bytes.size()), kInstructionText);
    QCOMPARE(text.count(QChar(0x201C)), 1);
    QCOMPARE(text.count(QChar(0x201D)), 1);
    QCOMPARE(text.count(QChar(0xFF0C)), 6);
    QCOMPARE(text.count(QChar('~')), 5);
  }

  void songFaceFallsBackInOrder_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("chosen");  // empty: the default GUI font
    QTest::newRow("the face itself") << QStringList{"DejaVu Sans", u"宋体"_s} << u"宋体"_s;
    QTest::newRow("its English name") << QStringList{"simsun", "AR PL UMing CN"} << "SimSun";
    QTest::newRow("a free Ming face")
        << QStringList{"AR PL UMing TW", "AR PL UMing CN", "DejaVu Serif"} << "AR PL UMing CN";
    QTest::newRow("Noto before the Taiwan cut")
        << QStringList{"AR PL UMing TW", "Noto Serif CJK SC"} << "Noto Serif CJK SC";
    QTest::newRow("no CJK serif at all")
        << QStringList{"DejaVu Sans", "WenQuanYi Zen Hei"} << QString();
    QTest::newRow("no fonts") << QStringList{} << QString();
  }
  void songFaceFallsBackInOrder() {
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    QCOMPARE(songFace(installed).value_or(QString()), chosen);
  }

  // The em is 13 px whatever face draws it: 宋体, its stand-in, or the default GUI font when
  // no Song-style face is installed (the test_label_without_song run hides them all).
  void emIs13Pixels() {
    const QFont font = labelFont();
    QCOMPARE(QFontInfo(font).pixelSize(), 13);
    QCOMPARE(font.weight(), QFont::Normal);
    const bool withoutSong = qEnvironmentVariableIsSet("ZQ_FONTS_WITHOUT_SONG");
    QCOMPARE(songFace(QFontDatabase::families()).has_value(), !withoutSong);
    if (withoutSong) {
      QCOMPARE(font.family(), QApplication::font().family());
    }
  }

  // Where the face has a 13-px bitmap strike, the label shows it: every pixel is the text's
  // black or the label's grey, nothing in between; a face without one is drawn smoothly.
  void strikeGlyphsAreCrispBlack() {
    testing::ShownWindow shown;
    QVERIFY(shown.created && QTest::qWaitForWindowExposed(&shown.window));
    QWidget* label = shown.window.widget(names::kLabel1);
    const QImage image = grab(*label);
    const int grey = testing::countPixels(image, image.rect(), kWindowGrey);
    const int black = testing::countPixels(image, image.rect(), QRgb(0xFF000000));
    const int all = image.width() * image.height();
    QVERIFY(black > 500);  // the text is there
    if (hasStrike13(QFontInfo(label->font()).family())) {
      QCOMPARE(grey + black, all);
    } else {
      QVERIFY(grey + black < all);
    }
  }

  // The strike is taken only where the toolkit draws it right: one device pixel a pixel, and
  // 24 bits a pixel or more (at 16 its unsmoothed glyphs land garbled over the window).
  void strikeOnlyWhereDrawnRight_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("strike");
    QTest::newRow("true colour") << qreal(1) << 24 << true;
    QTest::newRow("with alpha") << qreal(1) << 32 << true;
    QTest::newRow("high colour") << qreal(1) << 16 << false;
    QTest::newRow("15 bits") << qreal(1) << 15 << false;
    QTest::newRow("scaled") << qreal(2) << 24 << false;
  }
  void strikeOnlyWhereDrawnRight() {
    QFETCH(qreal, ratio);
    QFETCH(int, depth);
    QFETCH(bool, strike);
    const std::optional<QString> face = songFace(QFontDatabase::families());
    if (!face || !hasStrike13(*face)) {
      QSKIP("no face with a 13-px strike here");
    }
    QCOMPARE(labelFont(ratio, depth).styleStrategy() == QFont::NoAntialias, strike);
  }

  // On this machine the stand-in is installed (scripts install fonts-arphic-uming): the
  // label's font must resolve to it, never to a face without Chinese glyphs.
  void labelFontResolvesToASongFace() {
    if (qEnvironmentVariableIsSet("ZQ_FONTS_WITHOUT_SONG")) {
      QSKIP("this run hides the Song faces");
    }
    const QFont font = labelFont();
    QCOMPARE(font.pixelSize(), 13);
    QCOMPARE(font.weight(), QFont::Normal);
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    const QFontInfo info(font);
    QVERIFY2(songFace({info.family()}).has_value(), qPrintable(info.family()));
    const QFontMetrics metrics(font);
    QVERIFY(metrics.inFont(QChar(0x70B9)));  // 点
    QCOMPARE(metrics.horizontalAdvance(QChar(0x70B9)), 13);
  }

  void windowShowsTheInstructions() {
    testing::ShownWindow shown;
    MainWindow& window = shown.window;
    QVERIFY(shown.created && QTest::qWaitForWindowExposed(&window));
    QWidget* label = window.widget(names::kLabel1);
    QVERIFY(label != nullptr);
    QCOMPARE(label->geometry(), QRect(268, 20, 212, 116));
    const QImage image = grab(window);

    // Nothing right of the label or in the gap between it and the button.
    QCOMPARE(inkIn(image, QRect(480, 0, 12, 148)), 0);
    QCOMPARE(inkIn(image, QRect(268, 136, 224, 12)), 0);

    // Drawn from the 13-px strike of the usual stand-in, the label is this picture, pixel for
    // pixel: wrapped between CJK characters, the second paragraph on a line of its own.
    const QFontInfo face(label->font());
    if (face.family() != QLatin1String("AR PL UMing CN") ||
        label->font().styleStrategy() != QFont::NoAntialias) {
      QSKIP("the picture is of another face");
    }
    const QImage expected =
        QImage(QStringLiteral(ZQ_LABEL_PICTURE)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(expected.size(), QSize(212, 116));
    const QImage shownLabel = image.copy(268, 20, 212, 116).convertToFormat(QImage::Format_RGB32);
    int differ = 0;
    for (int y = 0; y < 116; ++y) {
      for (int x = 0; x < 212; ++x) {
        differ += shownLabel.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
      }
    }
    QCOMPARE(differ, 0);
  }

  // Line breaks of the text always start a new line at the left edge, directly under the
  // previous one: after a short line, after a line that fills the width, and twice in a row.
  // Each row of `lines` is a line on screen, one '#' a 13-px character cell with ink.
  void lineBreaksStartNewLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    const QString full = QString(16, QChar(0x5341));  // 16 x 十 = 208 px, fills a line
    const QString cells16(16, QChar('#'));
    QTest::newRow("short first line") << u"十字\r\n看"_s << QStringList{"##", "#"};
    QTest::newRow("full first line") << full + u"\r\n看"_s << QStringList{cells16, "#"};
    QTest::newRow("one too many wraps") << full + u"十\r\n看"_s << QStringList{cells16, "#", "#"};
    QTest::newRow("empty line between") << u"十\r\n\r\n看"_s << QStringList{"#", "", "#"};
    QTest::newRow("bare CR and LF") << u"十\r看\n字"_s << QStringList{"#", "#", "#"};
    QTest::newRow("wrapped, not cut") << QString(20, QChar(0x5341)) << QStringList{cells16, "####"};
  }
  void lineBreaksStartNewLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    LoneLabel lone(text);
    const QImage image = grab(*lone.label);
    const int pitch = QFontMetrics(lone.label->font()).height();
    QVERIFY(pitch >= 13);
    for (int row = 0; row * pitch < image.height(); ++row) {
      const QString expected = row < lines.size() ? lines[row] : QString();
      for (int cell = 0; cell < 16; ++cell) {
        // The middle of a cell: 十, 字 and 看 all cross it.
        const QRect middle(cell * 13 + 3, row * pitch + 3, 7, pitch - 6);
        QVERIFY2((inkIn(image, middle) > 0) == (cell < expected.size()),
                 qPrintable(QStringLiteral("line %1, cell %2").arg(row).arg(cell)));
      }
    }
  }

  // Text that does not fit is cut at the label's edges, never drawn over its neighbours.
  void overflowIsClipped() {
    LoneLabel lone(fromGbk(kInstructionText).repeated(3));
    const QImage image = grab(lone.parent);
    QVERIFY(inkIn(image, QRect(10, 10, 212, 116)) > 0);
    QVERIFY(inkIn(image, QRect(10, 110, 212, 16)) > 0);  // the text reaches the bottom edge
    QCOMPARE(inkIn(image, QRect(0, 126, image.width(), image.height() - 126)), 0);
    QCOMPARE(inkIn(image, QRect(222, 0, image.width() - 222, image.height())), 0);
  }

  // The text is shown as it is, never read as markup: the tags are drawn too.
  void markupIsShownAsText() {
    LoneLabel lone(u"<b>十</b>"_s);
    const QImage image = grab(*lone.label);
    QVERIFY(inkIn(image, QRect(0, 0, 13, 16)) > 0);
    QVERIFY(inkIn(image, QRect(26, 0, 40, 16)) > 0);  // well past one character
  }

  void emptyTextIsPlainGrey() {
    LoneLabel lone{QString()};
    const QImage image = grab(*lone.label);
    QVERIFY(testing::uniform(image, image.rect(), kWindowGrey));
  }

  void takesNoFocusAndShowsTheArrow() {
    LoneLabel lone(u"x"_s);
    QCOMPARE(lone.label->focusPolicy(), Qt::NoFocus);
    QVERIFY(!lone.label->testAttribute(Qt::WA_SetCursor));  // the window's arrow shows through
  }
};

QTEST_MAIN(LabelTest)
#include "test_label.moc"
