#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace zq {

// The main window's outer size, frame and title bar included.
inline constexpr QSize kWindowFrameSize{498, 282};

// The frame the layout was drawn for: a 3-px fixed frame and a 19-px title bar. The toolkit
// sizes a window by its client area, so that is what the outer size turns into; the shown
// controls need 480 x 248 of it.
inline constexpr int kFrameWidth = 3;
inline constexpr int kTitleBarHeight = 19;
inline constexpr QSize kClientSize{kWindowFrameSize.width() - 2 * kFrameWidth,
                                   kWindowFrameSize.height() - 2 * kFrameWidth - kTitleBarHeight};

// Top-left corner that centres a window of `frame` size on `screen` (the primary screen's full
// area, taskbar included). Integer division truncates toward zero, so a screen narrower than
// the window gives a negative left edge.
QPoint centredTopLeft(const QRect& screen, QSize frame = kWindowFrameSize) noexcept;

// The screen area to centre the window on: the primary screen's, unless it has no area (an X
// server whose outputs are all switched off still gives the toolkit a screen, of no size), then
// the first of the others that has one. Nothing when no screen has an area: the toolkit and the
// window manager place the window then.
std::optional<QRect> placementArea(const QRect& primary, const QList<QRect>& screens);

}  // namespace zq
