// The main window with its real controls, on the offscreen platform: start-up state, focus,
// keys, closing, and what the screen shows when panels hide.
#include <QtTest>

#include <QPushButton>

#include "controls/button.h"
#include "controls/colours.h"
#include "controls/draw_panel.h"
#include "controls/hyper_linker.h"
#include "controls/timer.h"
#include "program/chaser.h"
#include "program/control_access.h"
#include "program/main_window.h"
#include "support/fake_desktop.h"
#include "support/layout.h"
#include "support/pixels.h"
#include "support/ring.h"

using namespace zq;

namespace {

// Reads visibility through the control-property interface rather than QWidget::isVisible, so a
// panel hidden by the program reads false while a minimised window's panels still read true, as
// minimisedPanelsStillReadVisible expects.
bool visible(std::string_view name) {
  return GetControlProperty(name, BoolProperty::Visible);
}

QByteArray caption() {
  const OwnedText text = GetControlProperty(names::kButton1, TextProperty::Caption);
  // An empty OwnedText becomes an empty byte array, so a missing caption compares unequal to any
  // real caption instead of being dereferenced.
  return text ? QByteArray(text.get()) : QByteArray();
}

QString hiddenRing() {
  // Asks, for each ring index k, whether kRing[k] reads invisible; the tests compare the result
  // with an empty string when every ring panel shows, or with the hidden panel's number, such as
  // "5".
  return QString::fromStdString(
      testing::hiddenRing([](std::size_t k) { return !visible(kRing[k]); }));
}

// Counts the events that show a visible change on a widget.
class ChangeCounter : public QObject {
 public:
  // Summed over every widget the filter is installed on; writingTheCurrentValueChangesNothing
  // zeroes it after flushing pending events, so start-up repaints are not counted.
  int changes = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
      case QEvent::Show:
      case QEvent::Hide:
        ++changes;
        break;
      default:
        break;
    }
    // Returning false passes every event on to its widget, so counting never changes what is
    // painted or shown.
    return false;
  }
};

// A control that claims Esc for itself through the shortcut-override path.
class EscapeTaker : public QWidget {
 public:
  using QWidget::QWidget;
  int escapes = 0;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      // Accepting the ShortcutOverride tells the toolkit the focused widget wants Esc, so the
      // window's Esc shortcut does not fire and the key arrives as an ordinary key press instead.
      event->accept();
      return true;
    }
    return QWidget::event(event);
  }
  // Adds 1 for each Esc press delivered here and 0 for any other key.
  void keyPressEvent(QKeyEvent* event) override { escapes += event->key() == Qt::Key_Escape; }
};

}  // namespace

// Each test gets a fresh, shown and active window from init, and cleanup destroys it, so no state
// carries over between tests.
class MainWindowTest : public QObject {
  Q_OBJECT

  testing::FakeDesktop desktop_;
  std::unique_ptr<MainWindow> window_;
  // Optional so the host can be emplaced once the window exists and reset before the window is
  // destroyed.
  std::optional<ScopedControlHost> host_;

  void showWindow() {
    window_ = std::make_unique<MainWindow>(desktop_);
    // The host is set up before the controls are created and is bound to this window for the whole
    // test.
    host_.emplace(*window_);
    QVERIFY(window_->createControls());
    window_->show();
    window_->activateWindow();
    // Waiting for activation matters: focus and key checks assume the window is active and the
    // button holds the focus.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  QWindow* handle() { return window_->windowHandle(); }

 private slots:
  void init() { showWindow(); }
  void cleanup() {
    // Host first, then window: the reverse of the order showWindow builds them in.
    host_.reset();
    window_.reset();
  }

  // Every control as the design fixes it, compared with the pinned copy of the layout, not
  // with the program's own table: name, class, rectangle, start-up flags and stacking.
  void controlsMatchThePinnedLayout() {
    for (const testing::PinnedControl& pinned : testing::kPinnedControls) {
      const QString name = QString::fromUtf8(pinned.name);
      QObject* control = window_->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
      QVERIFY2(control != nullptr, qPrintable(name));
      QCOMPARE(control->metaObject()->className(), pinned.className);
      // The program's table agrees on the tab order, which the toolkit does not keep.
      QCOMPARE(kControls[*findControl(pinned.name)].tabOrder, pinned.tabOrder);
      auto* w = qobject_cast<QWidget*>(control);
      // A null rectangle in the pinned table marks a timer, which must exist only as a non-widget
      // object, read invisible and start stopped.
      if (pinned.rect.isNull()) {
        QVERIFY2(w == nullptr, qPrintable(name));  // the timers have no place on screen
        QVERIFY(!visible(pinned.name));
        QCOMPARE(window_->timer(pinned.name)->period(), 0);
        continue;
      }
      QVERIFY2(w != nullptr, qPrintable(name));
      QCOMPARE(w->geometry(), pinned.rect);
      QCOMPARE(w->isVisible(), pinned.visible);
      QCOMPARE(w->isEnabled(), pinned.enabled);
      QCOMPARE(w->focusPolicy() != Qt::NoFocus, pinned.tabStop);
    }
    // Nothing else lives in the window but the Esc shortcut.
    int controls = 0;
    for (QObject* child : window_->children()) {
      // Only named children count; the Esc shortcut has no name, so the total must equal the
      // pinned count exactly, with no extra named child.
      controls += child->objectName().isEmpty() ? 0 : 1;
    }
    QCOMPARE(controls, int(testing::kPinnedControls.size()));
  }

  // The toolkit stacks later children on top: the first row of the layout must come last.
  void firstRowIsOnTop() {
    QStringList stack;
    for (QObject* child : window_->children()) {
      if (auto* w = qobject_cast<QWidget*>(child); w && !w->objectName().isEmpty()) {
        // Later children are drawn on top, so prepending puts the topmost widget first; matching
        // the pinned order means the first pinned row is the last child created.
        stack.prepend(w->objectName());
      }
    }
    QStringList pinned;
    for (const testing::PinnedControl& control : testing::kPinnedControls) {
      if (!control.rect.isNull()) {
        pinned << QString::fromUtf8(control.name);
      }
    }
    QCOMPARE(stack, pinned);
  }

  void startUpState() {
    QCOMPARE(hiddenRing(), QString());
    QVERIFY(visible(names::kPanel9));
    // The caption is compared as the raw bytes the property returns, not as decoded text.
    QCOMPARE(caption(), QByteArray("\xBF\xAA\xCA\xBC"));
    QCOMPARE(GetControlProperty(names::kTimer, IntProperty::Period), 0);
    QCOMPARE(GetControlProperty(names::kTimer8, IntProperty::Period), 0);
    auto* cross = qobject_cast<DrawPanel*>(window_->widget(names::kPanel9));
    // The centre panel paints its own window-grey background with a centred picture; the ring
    // panels have no background and tile theirs.
    QCOMPARE(cross->background(), std::optional<QColor>(QColor::fromRgb(kWindowGrey)));
    QCOMPARE(cross->placement(), DrawPanel::Placement::Centred);
    auto* ring = qobject_cast<DrawPanel*>(window_->widget(names::kPanel1));
    QCOMPARE(ring->background(), std::nullopt);
    QCOMPARE(ring->placement(), DrawPanel::Placement::Tiled);
    QCOMPARE(qobject_cast<Button*>(window_->widget(names::kButton1))->text(),
             QStringLiteral(u"开始"));
  }

  void windowSettings() {
    QCOMPARE(window_->windowTitle(), QStringLiteral(u"ZembroltQuorvane程序 - www.zembrolt.com"));
    QCOMPARE(window_->size(), kClientSize);
    QCOMPARE(window_->minimumSize(), kClientSize);
    QCOMPARE(window_->maximumSize(), kClientSize);
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window_->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(window_->palette().color(QPalette::Window), QColor::fromRgb(kWindowGrey));
  }

  void focusStaysOnTheButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier);
    QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier);
    QTest::newRow("Right") << int(Qt::Key_Right) << int(Qt::NoModifier);
    QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier);
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
    QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Esc") << int(Qt::Key_Escape) << int(Qt::ControlModifier);
  }

  // These keys change nothing: the focus stays on the button, the caption and the ring stay,
  // the window stays open.
  void focusStaysOnTheButton() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget* button = window_->widget(names::kButton1);
    // The button is the only tab stop in the real table, so it holds the focus from the start.
    QCOMPARE(QApplication::focusWidget(), button);
    // Three presses, an odd count: a key that wrongly toggled the button would leave it running,
    // which the caption and period checks then catch.
    for (int i = 0; i < 3; ++i) {
      // Sent to the window handle so the key goes through the toolkit's normal focus and shortcut
      // routing.
      QTest::keyClick(handle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    QCOMPARE(QApplication::focusWidget(), button);
    QCOMPARE(caption(), QByteArray(kCaptionStart));
    QCOMPARE(GetControlProperty(names::kTimer, IntProperty::Period), 0);
    QVERIFY(window_->isVisible());
  }

  void spacePressesTheButton() {
    QTest::keyClick(handle(), Qt::Key_Space);
    QCOMPARE(caption(), QByteArray(kCaptionStop));
    // A period of 100 means the chaser's timer runs; 0 means it is stopped.
    QCOMPARE(GetControlProperty(names::kTimer, IntProperty::Period), 100);
    QTest::keyClick(handle(), Qt::Key_Space);
    QCOMPARE(caption(), QByteArray(kCaptionStart));
    QCOMPARE(GetControlProperty(names::kTimer, IntProperty::Period), 0);
  }

  void escapeCloses() {
    // Started first, so Esc must close the window even while the timer runs.
    QTest::keyClick(handle(), Qt::Key_Space);  // also while the chaser runs
    QTest::keyClick(handle(), Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
  }

  // As on Wayland once the window has a new surface: the keys come to it, but the toolkit
  // counts another window (or none) active, so no shortcut of this window matches. Esc still
  // closes it.
  void escapeClosesWhileTheToolkitCountsTheWindowInactive() {
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    QVERIFY(!window_->isActiveWindow());
    // Sent straight to the button, because the window's handle is not the active one and key
    // events to it would not follow the usual path.
    QTest::keyClick(window_->widget(names::kButton1), Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
  }

  void escapeClaimedByTheFocusedControlDoesNotClose() {
    // Parented to the window, so it is deleted with the window in cleanup.
    auto* taker = new EscapeTaker(window_.get());
    taker->setFocusPolicy(Qt::StrongFocus);
    taker->show();
    taker->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), taker);
    QTest::keyClick(handle(), Qt::Key_Escape);
    QVERIFY(window_->isVisible());
    // Exactly one Esc reached the control, so the key was neither swallowed nor delivered twice.
    QCOMPARE(taker->escapes, 1);
  }

  void panelsTakeNoInput() {
    for (std::string_view name : {names::kPanel1, names::kPanel9}) {
      QWidget* panel = window_->widget(name);
      // Panel geometry is relative to the window, so its centre is a point in the window's
      // coordinates.
      QTest::mouseClick(handle(), Qt::LeftButton, {}, panel->geometry().center());
    }
    QCOMPARE(hiddenRing(), QString());
    QCOMPARE(caption(), QByteArray(kCaptionStart));
    QCOMPARE(QApplication::focusWidget(), window_->widget(names::kButton1));
  }

  // A hidden cell is uniform window grey, border and disc gone; showing it again restores the
  // very same pixels.
  void hiddenPanelLeavesPlainGrey() {
    const QRect cell = testing::kPanel1Rect;
    // Taken before hiding so the restored cell can be compared pixel for pixel.
    const QImage before = window_->grab().toImage().copy(cell);
    SetControlProperty(names::kPanel1, BoolProperty::Visible, false);
    const QImage hidden = window_->grab().toImage();
    // Widened by 3 px on each side, so any border or disc left around the cell also fails the
    // check.
    QVERIFY(testing::uniform(hidden, cell.adjusted(-3, -3, 3, 3), kWindowGrey));

    SetControlProperty(names::kPanel1, BoolProperty::Visible, true);
    QCOMPARE(window_->grab().toImage().copy(cell), before);
  }

  void writingTheCurrentValueChangesNothing() {
    ChangeCounter counter;
    for (std::string_view name : kRing) {
      window_->widget(name)->installEventFilter(&counter);
    }
    window_->widget(names::kButton1)->installEventFilter(&counter);
    // Pending paints and shows are flushed before zeroing, so only changes caused by the writes
    // below are counted.
    QCoreApplication::processEvents();
    counter.changes = 0;
    for (std::string_view name : kRing) {
      SetControlProperty(name, BoolProperty::Visible, true);
    }
    // Every write repeats the current value, so none should trigger a repaint, show or hide.
    SetControlProperty(names::kButton1, TextProperty::Caption, kCaptionStart);
    SetControlProperty(names::kTimer, IntProperty::Period, 0);
    QCoreApplication::processEvents();
    QCOMPARE(counter.changes, 0);
  }

  void minimisedPanelsStillReadVisible() {
    SetControlProperty(names::kPanel3, BoolProperty::Visible, false);
    window_->showMinimized();
    QCoreApplication::processEvents();
    QCOMPARE(hiddenRing(), QString("3"));
    QVERIFY(visible(names::kPanel9));
  }

  void clickStartsAndTheFirstTickHidesPanel1() {
    QWidget* button = window_->widget(names::kButton1);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(caption(), QByteArray(kCaptionStop));
    // The click only starts the timer; the first step comes with the first tick, which hides panel
    // 1, and the next moves the gap to panel 2.
    QCOMPARE(hiddenRing(), QString());  // no step at the click itself
    QTRY_COMPARE_WITH_TIMEOUT(hiddenRing(), QString("1"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(hiddenRing(), QString("2"), 5000);
    // The second timer never ticks during the chase; only kTimer drives the ring.
    QCOMPARE(window_->timer(names::kTimer8)->ticks(), std::uint64_t{0});
  }

  void stopBeforeTheFirstTickLeavesAllShown() {
    QWidget* button = window_->widget(names::kButton1);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(caption(), QByteArray(kCaptionStart));
    // 250 ms is more than two 100-ms periods, long enough for a tick that was not cancelled to
    // arrive.
    QTest::qWait(250);
    QCOMPARE(window_->timer(names::kTimer)->ticks(), std::uint64_t{0});
    QCOMPARE(hiddenRing(), QString());
  }

  void restartContinuesFromTheFrozenGap() {
    QWidget* button = window_->widget(names::kButton1);
    QTest::mouseClick(button, Qt::LeftButton);
    // The chaser is stopped with panel 5 hidden, the gap stays frozen while stopped and right
    // after restarting, and the next tick moves it on to 6.
    QTRY_COMPARE_WITH_TIMEOUT(hiddenRing(), QString("5"), 10000);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(300);
    QCOMPARE(hiddenRing(), QString("5"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(hiddenRing(), QString("5"));
    QTRY_VERIFY_WITH_TIMEOUT(hiddenRing() != "5", 5000);
    QCOMPARE(hiddenRing(), QString("6"));
  }

  void noTickAfterClose() {
    QTest::mouseClick(window_->widget(names::kButton1), Qt::LeftButton);
    Timer* timer = window_->timer(names::kTimer);
    QTRY_VERIFY_WITH_TIMEOUT(timer->ticks() >= 1, 5000);
    window_->close();
    // Read after closing; no tick in the next 300 ms shows that closing stops the timer.
    const std::uint64_t ticks = timer->ticks();
    QTest::qWait(300);
    QCOMPARE(timer->ticks(), ticks);
  }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
