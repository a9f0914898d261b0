#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>

#include "program/control_host.h"
#include "program/control_table.h"
#include "program/placement.h"

namespace zq {

class Desktop;
class Timer;

QString mainWindowTitle();

// The program's one window. It owns the fourteen controls and is the host through which the
// property accessors reach them (RunProgram installs it as such).
class MainWindow : public QWidget, public ControlHost {
  Q_OBJECT

 public:
  // Asked before each control is created, by name; returning false makes creating it fail.
  using CreationCheck = std::function<bool(std::string_view control)>;

  // `desktop` is what the link opens its address with.
  explicit MainWindow(Desktop& desktop);
  ~MainWindow() override;

  // Creates the controls as hidden children, last table row first, so that the first row
  // ends on top; shows those that start visible and puts the focus on the first control of
  // the focus chain. False when a control could not be created.
  bool createControls(const CreationCheck& mayCreate = {});

  QWidget* widget(std::string_view control) const;
  Timer* timer(std::string_view control) const;

  // ControlHost
  bool shown(std::size_t control) const override;
  void setShown(std::size_t control, bool shown) override;
  std::string_view caption(std::size_t control) const override;
  void setCaption(std::size_t control, std::string_view gbk) override;
  std::int32_t period(std::size_t control) const override;
  void setPeriod(std::size_t control, std::int32_t milliseconds) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void answerWindowState();

  Desktop& desktop_;
  // By table row: a Timer for the timers, a QWidget for every other class. The accessors
  // check a control's class before they call in, so each row is cast to what its class is.
  std::array<QObject*, kControlCount> controls_{};
  // The panels' area to repaint as one rectangle, grown by each change until the next paint.
  QRect unpainted_;
};

}  // namespace zq
