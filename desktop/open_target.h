#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "desktop/desktop.h"

namespace zq {

enum class LinkKind : std::uint8_t {
  Web,   // opens the web address unchanged
  Mail,  // opens "mailto:" and the e-mail address
};

// What a press opens: the web address, or "mailto:" and the e-mail address; empty when the
// address of the kind is empty.
std::string linkTarget(LinkKind kind, std::string_view webAddress, std::string_view email);

// Limits of the fallback launch, in bytes: a registered command longer than the first, or one
// that with a space and the target would be longer than the second, launches nothing.
inline constexpr std::size_t kRegisteredCommandLimit = 260;
inline constexpr std::size_t kComposedCommandLimit = 520;
bool withinLaunchLimits(std::string_view registeredCommand, std::string_view target);

// Opens `target` with the default handler; should the handler refuse, with the application
// registered for web pages instead. `launched` runs once with whether something was
// launched: at once for an empty target, else once the desktop has answered.
void openTarget(Desktop& desktop, std::string_view target, std::function<void(bool)> launched);

}  // namespace zq
