// The push button: drawn exactly as the desktop's push button for a one-line caption, in every
// state; a caption too wide for one line wraps onto further lines, each centred.
#include <QtTest>

#include <QPushButton>

#include "controls/button.h"
#include "controls/gbk.h"
#include "program/control_access.h"
#include "support/pixels.h"
#include "support/window_fixture.h"

using namespace Qt::StringLiterals;

using namespace zq;

namespace {

// Text pixels: dark, unlike the face, the frame and the focus mark.
bool isInk(QRgb p) {
  return qRed(p) < 0x60 && qGreen(p) < 0x60 && qBlue(p) < 0x60;
}

// The rows of the picture that hold ink, grouped into runs: one run per line of text.
QList<QPair<int, int>> textLines(const QImage& image, const QRect& area) {
  QList<QPair<int, int>> lines;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const bool ink =
        testing::countPixels(image, QRect(area.left(), y, area.width(), 1), &isInk) > 0;
    if (ink && (lines.isEmpty() || lines.last().second != y - 1)) {
      lines.append({y, y});
    } else if (ink) {
      lines.last().second = y;
    }
  }
  return lines;
}

}  // namespace

class ButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void looksLikeThePushButton_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("down");
    QTest::newRow("开始") << u"开始"_s << false << false;
    QTest::newRow("停止, focused") << u"停止"_s << true << false;
    QTest::newRow("开始, pressed") << u"开始"_s << true << true;
    QTest::newRow("Latin, pressed") << u"Start & stop"_s << false << true;
  }

  void looksLikeThePushButton() {
    QFETCH(QString, caption);
    QFETCH(bool, focused);
    QFETCH(bool, down);
    QWidget window;
    window.resize(400, 200);
    auto* ours = new Button(&window);
    ours->setCaption(toGbk(caption).toStdString());
    auto* stock = new QPushButton(caption, &window);
    stock->setAutoDefault(false);
    ours->setGeometry(10, 10, 180, 52);
    stock->setGeometry(200, 10, 180, 52);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QPushButton* b : {static_cast<QPushButton*>(ours), stock}) {
      b->setDown(down);
      if (focused) {
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
      }
      const QImage image = testing::grab(*b);
      b->setProperty("shot", image);
      if (focused) {
        b->clearFocus();
      }
    }
    QCOMPARE(ours->property("shot").value<QImage>(), stock->property("shot").value<QImage>());
  }

  // Written through the accessors like any caption: wider than the button, it takes two or
  // more lines, each centred, none cut at the sides.
  void aWideCaptionWraps() {
    testing::ShownWindow shown;
    QVERIFY(shown.created && QTest::qWaitForWindowExposed(&shown.window));
    const QByteArray wide = toGbk(u"请一直盯着中间的十字看然后再点这个按钮"_s);
    SetControlProperty(names::kButton1, TextProperty::Caption, wide.constData());
    QWidget* button = shown.window.widget(names::kButton1);
    const QImage image = testing::grab(*button);
    const QRect inside = image.rect().adjusted(3, 3, -3, -3);
    const QList<QPair<int, int>> lines = textLines(image, inside);
    QVERIFY2(lines.size() >= 2, qPrintable(QString::number(lines.size())));
    for (const auto& [top, bottom] : lines) {
      const QRect row(inside.left(), top, inside.width(), bottom - top + 1);
      const QRect ink = testing::boundingBox(image, row, &isInk);
      const int left = ink.left() - inside.left();
      const int right = inside.right() - ink.right();
      QVERIFY2(left > 0 && right > 0, "cut at a side");
      QVERIFY2(std::abs(left - right) <= 3, qPrintable(QString("%1 | %2").arg(left).arg(right)));
    }
    // The block of lines is centred vertically too.
    const int above = lines.first().first - inside.top();
    const int below = inside.bottom() - lines.last().second;
    QVERIFY2(std::abs(above - below) <= 4, qPrintable(QString("%1 | %2").arg(above).arg(below)));
  }
};

QTEST_MAIN(ButtonTest)
#include "test_button.moc"
