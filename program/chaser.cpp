#include "program/chaser.h"

#include <array>
#include <utility>

#include "program/control_access.h"
#include "program/control_table.h"

namespace zq {

namespace {

// The ring's panels, found in the control table when the program is compiled: a tick looks up
// no name.
template <std::size_t... k>
consteval std::array<ControlRef, sizeof...(k)> ringRefs(std::index_sequence<k...> /*unused*/) {
  return {ControlRef(kRing[k])...};
}
constexpr auto kRingRefs = ringRefs(std::make_index_sequence<kRing.size()>());

}  // namespace

// At most seven reads and exactly two writes; the hide is written before the show so that a
// tick appears on screen as one change. 画板8 is never read: with 1..7 all shown the gap goes
// to 画板1 whatever 画板8 was.
void StepChaser() {
  for (std::size_t k = 0; k + 1 < kRingRefs.size(); ++k) {
    if (!GetControlProperty(kRingRefs[k], BoolProperty::Visible)) {
      SetControlProperty(kRingRefs[k + 1], BoolProperty::Visible, false);
      SetControlProperty(kRingRefs[k], BoolProperty::Visible, true);
      return;
    }
  }
  SetControlProperty(kRingRefs.front(), BoolProperty::Visible, false);
  SetControlProperty(kRingRefs.back(), BoolProperty::Visible, true);
}

void ToggleChaser() {
  OwnedText caption = GetControlProperty(names::kButton1, TextProperty::Caption);
  const bool start = CompareText(caption.get(), kCaptionStart) == 0;
  ReleaseText(std::move(caption));

  // The period goes first: once the stop path has written 0, no further tick can run.
  if (start) {
    SetControlProperty(names::kTimer, IntProperty::Period, kChaserPeriodMs);
    SetControlProperty(names::kButton1, TextProperty::Caption, kCaptionStop);
  } else {
    SetControlProperty(names::kTimer, IntProperty::Period, 0);
    SetControlProperty(names::kButton1, TextProperty::Caption, kCaptionStart);
  }
}

int CompareText(const char* a, const char* b) noexcept {
  if (a == nullptr) {
    return (b == nullptr || *b == '\0') ? 0 : -1;
  }
  if (b == nullptr) {
    return *a == '\0' ? 0 : 1;
  }
  for (;; ++a, ++b) {
    const auto x = static_cast<unsigned char>(*a);
    const auto y = static_cast<unsigned char>(*b);
    if (x != y) {
      return x < y ? -1 : 1;
    }
    if (x == 0) {
      return 0;
    }
  }
}

}  // namespace zq
