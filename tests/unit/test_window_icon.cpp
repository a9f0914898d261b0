// The window's icon: every size the window system may ask for, from the built-in pictures.
#include <QtTest>

#include <QPainter>

#include "desktop/window_icon.h"
#include "program/main_window.h"
#include "support/fake_desktop.h"

namespace zq {

namespace {

bool imagePluginLoaded() {
  QFile maps("/proc/self/maps");
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

}  // namespace

class WindowIconTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs first: once any image plugin is in the process it stays there. The built-in pictures
  // are read as what they are; guessing their format loads every installed image plugin
  // (1.3 million instructions at start-up).
  void readWithoutImagePlugins() {
    QVERIFY2(!imagePluginLoaded(), "the test starts without image plugins");
    testing::FakeDesktop desktop;
    MainWindow window(desktop);
    const QIcon icon = window.windowIcon();
    for (QSize size : icon.availableSizes()) {
      QVERIFY(!icon.pixmap(size).isNull());
    }
    QVERIFY2(!imagePluginLoaded(), "an image plugin was loaded for the window icon");
  }

  // The sizes a title bar, a task list, a switcher and a dock ask for, each drawn as it is.
  void offeredSizes() {
    testing::FakeDesktop desktop;
    MainWindow window(desktop);
    QCOMPARE(window.windowIcon().availableSizes(),
             (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
  }

  void pixmapSizes_data() {
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("given");
    for (int size : {16, 24, 32, 48, 64}) {
      QTest::addRow("%d px", size) << QSize(size, size) << QSize(size, size);
    }
    QTest::newRow("between sizes, shrunk") << QSize(40, 40) << QSize(40, 40);
    QTest::newRow("smaller than any") << QSize(8, 8) << QSize(8, 8);
    QTest::newRow("larger than any, never enlarged") << QSize(128, 128) << QSize(64, 64);
    QTest::newRow("not square, kept square") << QSize(64, 20) << QSize(20, 20);
  }

  // The picture given for each request, and its actual size told before any decode; the
  // window carries that icon.
  void pixmapSizes() {
    QFETCH(QSize, asked);
    QFETCH(QSize, given);
    testing::FakeDesktop desktop;
    MainWindow window(desktop);
    const QIcon icon = window.windowIcon();
    QCOMPARE(icon.actualSize(asked), given);
    const QImage picture = icon.pixmap(asked).toImage();
    QCOMPARE(picture.size(), given);
    // A shape, not a tile: transparent corners, a black character.
    for (QPoint corner : {QPoint(0, 0), QPoint(given.width() - 1, given.height() - 1)}) {
      QCOMPARE(qAlpha(picture.pixel(corner)), 0);
    }
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb p = picture.pixel(x, y);
        dark += qAlpha(p) > 128 && qGray(p) < 96;
      }
    }
    QVERIFY2(dark > given.width() * given.height() / 10, qPrintable(QString::number(dark)));
  }

  // On a dark panel as on a light one, a good part of the icon stands out from the panel: a
  // black character alone would vanish on the dark one, a white tile would on the light one.
  void readsOnDarkAndLightPanels_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QColor>("panel");
    for (int size : {16, 24, 32, 48, 64}) {
      QTest::addRow("%d px on dark", size) << size << QColor(0x20, 0x20, 0x20);
      QTest::addRow("%d px on light", size) << size << QColor(0xF0, 0xF0, 0xF0);
    }
  }

  void readsOnDarkAndLightPanels() {
    QFETCH(int, size);
    QFETCH(QColor, panel);
    testing::FakeDesktop desktop;
    MainWindow window(desktop);
    QImage shown(size, size, QImage::Format_RGB32);
    shown.fill(panel);
    QPainter(&shown).drawPixmap(0, 0, window.windowIcon().pixmap(size, size));
    int standingOut = 0;
    int sameAsPanel = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const int contrast = std::abs(qGray(shown.pixel(x, y)) - qGray(panel.rgb()));
        standingOut += contrast > 128;
        sameAsPanel += contrast < 8;
      }
    }
    QVERIFY2(standingOut > size * size / 8, qPrintable(QString::number(standingOut)));
    // The panel shows around the shape.
    QVERIFY2(sameAsPanel > size * size / 8, qPrintable(QString::number(sameAsPanel)));
  }
};

}  // namespace zq

QTEST_MAIN(zq::WindowIconTest)
#include "test_window_icon.moc"
