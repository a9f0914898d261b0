#pragma once

#include <functional>
#include <string_view>

namespace zq {

// What the link needs of the desktop. The program uses XdgDesktop; tests use a fake, so that
// no test ever starts a real browser.
class Desktop {
 public:
  // Told once, later, from the event loop: whether the target was opened (or a program
  // started for it).
  using Outcome = std::function<void(bool opened)>;

  virtual ~Desktop() = default;

  // Hands `target` (an address) to the desktop's default handler for it. `outcome` tells
  // whether the handler opened the target or refused.
  virtual void openWithDefaultHandler(std::string_view target, Outcome outcome) = 0;

  // Starts the application registered for web pages (HTML documents) on `target`. `outcome`
  // tells whether it was started: not when none is registered, its command passes the launch
  // limits, or it cannot start.
  virtual void openWithWebBrowser(std::string_view target, Outcome outcome) = 0;
};

}  // namespace zq
