#include "app/atspi_events.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace zq {

void announceStateOnAtSpi(QAccessibleInterface* object, const QString& state, bool on) {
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
  QDBusMessage signal = QDBusMessage::createSignal(
      path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
  // (kind, detail1, detail2, any data, properties): the state's name, 1 when it is now set.
  signal << state << int(on) << 0 << QVariant::fromValue(QDBusVariant(0)) << QVariantMap();
  bus.send(signal);
}

}  // namespace zq
