/*
 * Chooses what a link opens and opens it: first through the desktop's default handler, then, when
 * that refuses, with the registered web command composed with the target and started directly.
 */
#include "ui/desktop/open_target.h"

#include "ui/desktop/command_line.h"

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

void openTarget(Desktop& desktop, std::string_view target, std::function<void(bool)> launched) {
  // An empty target, such as a mail link without an address, is refused at once, before any
  // handler is asked.
  if (target.empty()) {
    launched(false);
    return;
  }
  // The target is copied because the view may not outlive the later callback; the desktop is held
  // by reference and must outlive it.
  desktop.openWithDefaultHandler(target, [&desktop, target = std::string(target),
                                          launched = std::move(launched)](bool opened) {
    if (opened) {
      launched(true);
      return;
    }
    const std::optional<std::string> registered = desktop.registeredWebCommand();
    const std::optional<std::string> command =
        registered ? composeFallbackCommand(*registered, target) : std::nullopt;
    launched(command && desktop.runCommandLine(*command));
  });
}

}  // namespace zq
