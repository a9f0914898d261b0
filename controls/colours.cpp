/*
 * Reads the button colour from the application's active palette.
 */
#include "controls/colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace zq {

QColor buttonFaceColour() {
  return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

}  // namespace zq
