#pragma once

#include <QWidget>
#include <string_view>

namespace zq {

// Gives screen readers the roles of the program's own controls: the link as a link (its
// address as description, pressable), the picture panels as graphics. Installed once; later
// calls do nothing.
void installAccessibility();

// The names and descriptions that a control's class cannot know by itself: which panel is the
// cross and where on the ring a disc stands, and what the button does.
void describeControl(QWidget& control, std::string_view name);

}  // namespace zq
