// The window's icon: every size the window system may ask for, from the built-in pictures.
#include <QtTest>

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

  void pixmapSizes_data() {
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("given");
    QTest::newRow("small") << QSize(16, 16) << QSize(16, 16);
    QTest::newRow("large") << QSize(32, 32) << QSize(32, 32);
    QTest::newRow("between sizes, shrunk") << QSize(24, 24) << QSize(24, 24);
    QTest::newRow("smaller than any") << QSize(8, 8) << QSize(8, 8);
    QTest::newRow("larger than any, never enlarged") << QSize(128, 128) << QSize(32, 32);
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
    // White field, black character: the icon, not an empty or wrong picture.
    QCOMPARE(picture.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        dark += qGray(picture.pixel(x, y)) < 128;
      }
    }
    QVERIFY(dark > given.width() * given.height() / 10);
  }
};

}  // namespace zq

QTEST_MAIN(zq::WindowIconTest)
#include "test_window_icon.moc"
