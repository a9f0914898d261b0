#pragma once

#include <QObject>

#include "program/control_table.h"

class QWidget;

namespace zq {

class Desktop;

// Makes the control a table row describes, as a hidden child of `window`, with its place,
// name, enabled state, focus policy and what it tells a screen reader: the ring's discs and
// the cross, the instructions, the start button driving the chaser, the link opening its
// address with `desktop`, and the timers (only 时钟 drives the chaser).
QObject* createControl(const ControlSpec& entry, QWidget& window, Desktop& desktop);

}  // namespace zq
