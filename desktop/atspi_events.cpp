#include "desktop/atspi_events.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLibraryInfo>
#include <QVariantMap>
#include <QVersionNumber>
#include <QWidget>

namespace zq {

namespace {

// An org.a11y.atspi.Event.Object signal from `object`: (kind, detail1, detail2, any data,
// properties).
void sendObjectEvent(QAccessibleInterface* object, const QString& member, const QString& kind,
                     int detail1, const QVariant& value) {
  if (object == nullptr || !object->isValid()) {
    return;
  }
  // The toolkit's bridge names its connection to the accessibility bus "a11y" and calls each
  // object /org/a11y/atspi/accessible/<its unique id>; a signal must carry both for a client
  // to match it to the object it already knows.
  const QDBusConnection bus(QStringLiteral("a11y"));
  if (!bus.isConnected()) {
    return;
  }
  const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                       QString::number(QAccessible::uniqueId(object));
  QDBusMessage signal =
      QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
  signal << kind << detail1 << 0 << QVariant::fromValue(QDBusVariant(value)) << QVariantMap();
  bus.send(signal);
}

// The name-change event, with the new name as its value (what a screen reader speaks).
void announceNameOnAtSpi(QAccessibleInterface* object, const QString& name) {
  sendObjectEvent(object, QStringLiteral("PropertyChange"), QStringLiteral("accessible-name"), 0,
                  name);
}

}  // namespace

void announceStateOnAtSpi(QAccessibleInterface* object, const QString& state, bool on) {
  sendObjectEvent(object, QStringLiteral("StateChanged"), state, int(on), 0);
}

void announceNameChange(QWidget& control) {
  if (!QAccessible::isActive() || QLibraryInfo::version() >= QVersionNumber(6, 8)) {
    return;
  }
  QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&control);
  if (object != nullptr) {
    announceNameOnAtSpi(object, object->text(QAccessible::Name));
  }
}

}  // namespace zq
