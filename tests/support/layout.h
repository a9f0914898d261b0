#pragma once
// The window's layout as its design fixes it, written out by hand. Tests compare the live
// program with this copy, never with the program's own table, so that a wrong row in the
// program cannot agree with itself.

#include <QPoint>
#include <QRect>
#include <array>

namespace zq::testing {

struct PinnedControl {
  const char* name;       // UTF-8
  const char* className;  // the C++ class that makes it
  QRect rect;             // client pixels; null for the timers, which have no place on screen
  bool visible;
  bool enabled;
  bool tabStop;
  int tabOrder;
};

// In stacking order: the first row lies on top. The state columns are the start-up state.
// clang-format off
inline const std::array<PinnedControl, 14> kPinnedControls{{
    {"超级链接框1", "zq::HyperLinker", QRect(284, 224, 180,  24), true,  true,  false, 0},
    {"时钟",        "zq::Timer",       QRect(),                   false, true,  false, 0},
    {"标签1",       "QLabel",          QRect(268,  20, 212, 116), true,  true,  false, 0},
    {"按钮1",       "zq::Button",      QRect(284, 148, 180,  52), true,  true,  true,  0},
    {"画板9",       "zq::DrawPanel",   QRect(110, 101,  54,  59), true,  false, false, 0},
    {"画板7",       "zq::DrawPanel",   QRect( 28, 180,  54,  59), true,  false, false, 0},
    {"时钟8",       "zq::Timer",       QRect(),                   false, true,  false, 0},
    {"画板5",       "zq::DrawPanel",   QRect(192, 180,  54,  59), true,  false, false, 0},
    {"画板3",       "zq::DrawPanel",   QRect(192,  20,  54,  59), true,  false, false, 0},
    {"画板6",       "zq::DrawPanel",   QRect(110, 180,  54,  59), true,  false, false, 0},
    {"画板8",       "zq::DrawPanel",   QRect( 28, 101,  54,  59), true,  false, false, 0},
    {"画板4",       "zq::DrawPanel",   QRect(192, 101,  54,  59), true,  false, false, 0},
    {"画板2",       "zq::DrawPanel",   QRect(110,  20,  54,  59), true,  false, false, 0},
    {"画板1",       "zq::DrawPanel",   QRect( 28,  20,  54,  59), true,  false, false, 0},
}};
// clang-format on

// Disc centres of the ring on screen, clockwise from the top-left cell, in client pixels.
inline constexpr std::array<QPoint, 8> kDiscCentres{
    {{53, 49}, {135, 49}, {217, 49}, {217, 130}, {217, 209}, {135, 209}, {53, 209}, {53, 130}}};

inline constexpr QRect kButtonRect{284, 148, 180, 52};
inline constexpr QRect kLinkRect{284, 224, 180, 24};
inline constexpr QRect kPanel1Rect{28, 20, 54, 59};

}  // namespace zq::testing
