#pragma once

#include <cstdint>

namespace zq {

// The chaser and its button. All of their state lives in the controls: the ring panels'
// visible flags say where the gap is, the button's caption whether the chaser runs.

// The button's two captions in GBK: 开始 (start) and 停止 (stop). The caption always names what
// the next click does.
inline constexpr char kCaptionStart[] = "\xBF\xAA\xCA\xBC";
inline constexpr char kCaptionStop[] = "\xCD\xA3\xD6\xB9";
inline constexpr std::int32_t kChaserPeriodMs = 100;

// Tick handler of the timer 时钟: moves the one blanked ring panel a place clockwise, reading
// the ring back from the panels on every tick.
void StepChaser();

// Click handler of 按钮1: starts the chaser when the caption is exactly 开始, stops it otherwise.
void ToggleChaser();

// Byte-wise comparison of two NUL-terminated strings, bytes taken as unsigned; either may be
// absent (nullptr), and an absent text equals the empty one. Returns -1, 0 or 1. No case
// folding, no trimming, no locale.
int CompareText(const char* a, const char* b) noexcept;

}  // namespace zq
