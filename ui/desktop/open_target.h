#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/desktop/desktop.h"

namespace zq {

enum class LinkKind : std::uint8_t {
  Web,   // opens the web address unchanged
  Mail,  // opens "mailto:" and the e-mail address
};

// What a press opens: the web address, or "mailto:" and the e-mail address; empty when the
// address of the kind is empty.
std::string linkTarget(LinkKind kind, std::string_view webAddress, std::string_view email);

// Opens `target` with the default handler; should the handler refuse, with the registered web
// command instead. `launched` runs once with whether something was launched: at once for an
// empty target, else once the default handler's outcome is known.
void openTarget(Desktop& desktop, std::string_view target, std::function<void(bool)> launched);

}  // namespace zq
