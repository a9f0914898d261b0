#pragma once

#include <QString>

class QAccessibleInterface;

namespace zq {

// Tells AT-SPI clients (screen readers) of a change to one state of an accessible object,
// such as a link turning visited. The toolkit's own bridge forwards only a few states (checked,
// enabled, focused, active) and drops the rest; this sends the others on the bridge's own
// connection, so that clients see them come from this program's objects. Does nothing while
// the program is not on the accessibility bus.
void announceStateOnAtSpi(QAccessibleInterface* object, const QString& state, bool on);

// Tells AT-SPI clients that an object's name changed, with the new name as the event's value
// (what a screen reader speaks), in the same way.
void announceNameOnAtSpi(QAccessibleInterface* object, const QString& name);

}  // namespace zq
