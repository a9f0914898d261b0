#pragma once

#include <QString>

class QAccessibleInterface;
class QWidget;

namespace zq {

// Tells AT-SPI clients (screen readers) of a change to one state of an accessible object,
// such as a link turning visited. The toolkit's own bridge forwards only a few states (checked,
// enabled, focused, active) and drops the rest; this sends the others on the bridge's own
// connection, so that clients see them come from this program's objects. Does nothing while
// the program is not on the accessibility bus.
void announceStateOnAtSpi(QAccessibleInterface* object, const QString& state, bool on);

// After a control's name has changed (the button's caption): screen readers speak the new
// name from the change event, and the toolkit's own event carries it only from Qt 6.8 on (the
// object before); before, this sends the event with the name, in the same way.
void announceNameChange(QWidget& control);

}  // namespace zq
