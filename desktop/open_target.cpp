/*
 * Builds a link's target from its kind and addresses, checks the fallback's command lengths, and
 * opens a target with the default handler first, falling back to the web-page application only on
 * refusal.
 */
#include "desktop/open_target.h"

namespace zq {

std::string linkTarget(LinkKind kind, std::string_view webAddress, std::string_view email) {
  switch (kind) {
    case LinkKind::Web:
      return std::string(webAddress);
    case LinkKind::Mail:
      return email.empty() ? std::string() : "mailto:" + std::string(email);
  }
  return {};
}

bool withinLaunchLimits(std::string_view registeredCommand, std::string_view target) {
  // A 260-byte command with a 259-byte target makes 520 bytes and passes; 260 makes 521 and fails.
  return registeredCommand.size() <= kRegisteredCommandLimit &&
         registeredCommand.size() + 1 + target.size() <= kComposedCommandLimit;
}

void openTarget(Desktop& desktop, std::string_view target, std::function<void(bool)> launched) {
  if (target.empty()) {
    launched(false);
    return;
  }
  // The target is copied because the view may not outlive the desktop's later answer.
  desktop.openWithDefaultHandler(target, [&desktop, target = std::string(target),
                                          launched = std::move(launched)](bool opened) mutable {
    if (opened) {
      launched(true);
      return;
    }
    desktop.openWithWebBrowser(target, std::move(launched));
  });
}

}  // namespace zq
