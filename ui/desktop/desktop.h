#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

// What the link needs of the desktop. The program uses XdgDesktop; tests use a fake, so that
// no test ever starts a real browser.
class Desktop {
 public:
  // Told once, later, whether the default handler opened the target.
  using Outcome = std::function<void(bool opened)>;

  virtual ~Desktop() = default;

  // Hands `target` (an address) to the desktop's default handler for it. `outcome` runs once,
  // from the event loop, when it is known whether the handler opened the target or refused.
  virtual void openWithDefaultHandler(std::string_view target, Outcome outcome) = 0;

  // The command line registered for opening web pages, with "%1" where the document goes;
  // nothing when none is registered.
  virtual std::optional<std::string> registeredWebCommand() = 0;

  // Starts the program a command line names, without a shell; true when it started.
  virtual bool runCommandLine(std::string_view commandLine) = 0;
};

}  // namespace zq
