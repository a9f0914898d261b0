/*
 * Turns one row of the control table into a live object parented to the main window. Timers come
 * back as bare named objects. Every other class gets a widget that is hidden, named, placed by its
 * rect, enabled or disabled, given a focus policy from its tab-stop flag and described for screen
 * readers. The panel class splits by name: 画板9 gets the centred cross on window grey, and the
 * others keep the defaults with a disc. The button starts with the start caption and toggles the
 * chaser on each click.
 */
#include "program/control_factory.h"

#include <QLabel>

#include "controls/button.h"
#include "controls/colours.h"
#include "controls/draw_panel.h"
#include "controls/hyper_linker.h"
#include "controls/label.h"
#include "controls/pictures.h"
#include "controls/timer.h"
#include "program/accessibility.h"
#include "program/chaser.h"
#include "program/instruction_text.h"
#include "program/publisher.h"

namespace zq {

namespace {

// How each class of control is made. The ring panels keep the panel defaults but for their
// disc; the centre panel shows the cross, centred on the window grey.
DrawPanel* makeRingPanel(QWidget* parent) {
  auto* panel = new DrawPanel(parent);
  panel->setPicture(discPicture());
  return panel;
}

DrawPanel* makeCentrePanel(QWidget* parent) {
  auto* panel = new DrawPanel(parent);
  panel->setBackground(QColor::fromRgb(kWindowGrey));
  panel->setPlacement(DrawPanel::Placement::Centred);
  panel->setPicture(crossPicture());
  return panel;
}

Button* makeButton(QWidget* parent) {
  auto* button = new Button(parent);
  button->setCaption(kCaptionStart);
  // The button is also the connection's context object, so the connection goes away with the
  // button.
  QObject::connect(button, &QAbstractButton::clicked, button, &ToggleChaser);
  return button;
}

// Only 时钟 drives the chaser; 时钟8 has no handler and nothing starts it.
Timer* makeTimer(QObject* parent, std::string_view name) {
  auto* timer = new Timer(parent);
  if (name == names::kTimer) {
    QObject::connect(timer, &Timer::ticked, timer, &StepChaser);
  }
  return timer;
}

}  // namespace

QObject* createControl(const ControlSpec& entry, QWidget& window, Desktop& desktop) {
  const QString name = QString::fromUtf8(entry.name);
  QWidget* widget = nullptr;
  switch (entry.cls) {
    // Timers return before the widget steps below, which dereference entry.rect, because a timer
    // row has no rect.
    case ControlClass::Timer: {
      Timer* timer = makeTimer(&window, entry.name);
      timer->setObjectName(name);
      return timer;
    }
    case ControlClass::DrawPanel:
      widget = entry.name == names::kPanel9 ? makeCentrePanel(&window) : makeRingPanel(&window);
      break;
    case ControlClass::Label:
      widget = createLabel(&window, kInstructionText);
      break;
    case ControlClass::Button:
      widget = makeButton(&window);
      break;
    case ControlClass::HyperLinker:
      widget = new HyperLinker(&window, desktop, publisherLink());
      break;
  }
  // Hidden at first: the caller decides which controls to show once all of them exist.
  widget->hide();
  widget->setObjectName(name);
  // For example, 按钮1 is placed at 284, 148 with a size of 180 x 52.
  widget->setGeometry(entry.rect->left, entry.rect->top, entry.rect->width, entry.rect->height);
  widget->setEnabled(entry.enabled);
  // A tab stop takes focus from both Tab and click; any other control takes no focus.
  widget->setFocusPolicy(entry.tabStop ? Qt::StrongFocus : Qt::NoFocus);
  describeControl(*widget, entry.name);
  return widget;
}

}  // namespace zq
