#include "program/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPalette>
#include <QShortcut>
#include <QWindow>

#include "controls/button.h"
#include "controls/colours.h"
#include "controls/draw_panel.h"
#include "controls/timer.h"
#include "desktop/atspi_events.h"
#include "desktop/window_icon.h"
#include "program/accessibility.h"
#include "program/control_factory.h"
#include "program/publisher.h"

namespace zq {

namespace {

constexpr Qt::WindowStates kStretched = Qt::WindowFullScreen | Qt::WindowMaximized;

}  // namespace

QString mainWindowTitle() {
  return QStringLiteral(u"ZembroltQuorvane程序 - ") + QString::fromUtf8(kPublisherHost);
}

MainWindow::MainWindow(Desktop& desktop)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      desktop_(desktop) {
  installAccessibility();
  setWindowTitle(mainWindowTitle());
  setWindowIcon(builtInWindowIcon());
  setFixedSize(kClientSize);
  setCursor(Qt::ArrowCursor);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor::fromRgb(kWindowGrey));
  setPalette(grey);
  setAutoFillBackground(true);

  // A window shortcut: the toolkit first offers the key to the focused control as a
  // shortcut override, so a control that wants Esc for itself keeps it.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

MainWindow::~MainWindow() = default;

bool MainWindow::createControls(const CreationCheck& mayCreate) {
  // The toolkit stacks a later child above an earlier one: created last row first, the first
  // row lies on top.
  for (std::size_t row = kControls.size(); row-- > 0;) {
    if (mayCreate && !mayCreate(kControls[row].name)) {
      return false;
    }
    controls_[row] = createControl(kControls[row], *this, desktop_);
  }
  for (std::size_t row = 0; row < kControls.size(); ++row) {
    if (kControls[row].cls == ControlClass::DrawPanel) {
      // A panel is always there for the toolkit; whether it shows is its own flag.
      static_cast<DrawPanel*>(controls_[row])->setShown(kControls[row].visible);
      static_cast<QWidget*>(controls_[row])->show();
    } else if (kControls[row].visible && kControls[row].cls != ControlClass::Timer) {
      static_cast<QWidget*>(controls_[row])->show();
    }
  }
  const std::vector<std::size_t> chain = focusChain(kControls);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    setTabOrder(static_cast<QWidget*>(controls_[chain[i]]),
                static_cast<QWidget*>(controls_[chain[i + 1]]));
  }
  if (!chain.empty()) {
    static_cast<QWidget*>(controls_[chain.front()])->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

QWidget* MainWindow::widget(std::string_view control) const {
  const std::optional<std::size_t> row = findControl(control);
  return row ? qobject_cast<QWidget*>(controls_[*row]) : nullptr;
}

Timer* MainWindow::timer(std::string_view control) const {
  const std::optional<std::size_t> row = findControl(control);
  return row ? qobject_cast<Timer*>(controls_[*row]) : nullptr;
}

bool MainWindow::shown(std::size_t control) const {
  const auto* w = static_cast<const QWidget*>(controls_[control]);
  if (kControls[control].cls == ControlClass::DrawPanel) {
    return w != nullptr && w->isVisible() && static_cast<const DrawPanel*>(w)->isShown();
  }
  return w != nullptr && w->isVisible();
}

void MainWindow::setShown(std::size_t control, bool shown) {
  auto* w = static_cast<QWidget*>(controls_[control]);
  if (w == nullptr) {
    return;
  }
  if (kControls[control].cls != ControlClass::DrawPanel) {
    if (w->isHidden() == shown) {
      w->setVisible(shown);
    }
    return;
  }
  auto* panel = static_cast<DrawPanel*>(w);
  if (panel->isShown() == shown) {
    return;
  }
  panel->setShown(shown);
  // One rectangle over every panel changed since the last paint: the toolkit sends each
  // rectangle of a repaint to the X server as its own image, and a compositor may show the
  // screen between two of them (a step with no gap, or with two).
  unpainted_ |= panel->geometry();
  update(unpainted_);
}

void MainWindow::paintEvent(QPaintEvent* event) {
  unpainted_ = {};
  QWidget::paintEvent(event);
}

std::string_view MainWindow::caption(std::size_t control) const {
  const auto* button = static_cast<const Button*>(controls_[control]);
  return button != nullptr ? button->caption() : std::string_view();
}

void MainWindow::setCaption(std::size_t control, std::string_view gbk) {
  if (auto* button = static_cast<Button*>(controls_[control])) {
    const bool changed = button->caption() != gbk;
    button->setCaption(gbk);
    if (changed) {
      announceNameChange(*button);
    }
  }
}

std::int32_t MainWindow::period(std::size_t control) const {
  const auto* timer = static_cast<const Timer*>(controls_[control]);
  return timer != nullptr ? timer->period() : 0;
}

void MainWindow::setPeriod(std::size_t control, std::int32_t milliseconds) {
  if (auto* timer = static_cast<Timer*>(controls_[control])) {
    timer->setPeriod(milliseconds);
  }
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WinIdChange && windowHandle() != nullptr) {
    // The native window exists from here on; its state is watched from its first request.
    connect(windowHandle(), &QWindow::windowStateChanged, this, &MainWindow::answerWindowState,
            Qt::UniqueConnection);
  }
  return QWidget::event(event);
}

// The window asks for a fixed size, yet a window manager or compositor may still make it
// maximised or full-screen, and a kiosk does so to every window. The window accepts the state,
// its layout in place and its grey around it, and is at its own size again once the state
// ends. Taking the state back instead fights the desktop: a kiosk answers each new request
// with the state again.
void MainWindow::answerWindowState() {
  QWindow* window = windowHandle();
  if (window == nullptr) {
    return;
  }
  if (window->windowStates() & kStretched) {
    // Older toolkits (Qt 6.4) hold a Wayland window to its limits even for a state whose size
    // the compositor names, and a compositor that checks ends the connection. With the upper
    // limit lifted here, a state the window asked for itself (the toolkit's title bar) is
    // followed.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    return;
  }
  if (maximumSize() != kClientSize) {
    setMaximumSize(kClientSize);
  }
  // The toolkit may keep the stretched size (less the title bar) once the state has ended.
  if (window->size() != kClientSize) {
    window->resize(kClientSize);
  }
}

// Esc normally comes as the window shortcut. Where the toolkit does not count the window active
// although it gets the keys (an X server with no window manager gives the keyboard to the
// window under the pointer), the shortcut does not match, and Esc comes here instead,
// unclaimed by the focused control.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The timers die with the window: no tick may arrive once it has closed.
  for (std::size_t row = 0; row < kControls.size(); ++row) {
    if (kControls[row].cls == ControlClass::Timer && controls_[row] != nullptr) {
      static_cast<Timer*>(controls_[row])->setPeriod(0);
    }
  }
  QWidget::closeEvent(event);
}

}  // namespace zq
