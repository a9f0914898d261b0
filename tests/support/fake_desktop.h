#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/desktop.h"

namespace zq::testing {

// A desktop that launches nothing: it answers as configured and records what it was asked.
class FakeDesktop : public Desktop {
 public:
  // What the default handler does, as XdgDesktop would judge it.
  enum class Handler {
    Opens,        // starts the browser and exits 0
    Refuses,      // exits with an error inside the grace period (no handler)
    CannotStart,  // is not installed
    Hangs,        // still running when the grace period ends: counted as a launch
  };

  Handler handler = Handler::Opens;
  // Whether the application registered for web pages starts: false also stands for none
  // registered, or one past the launch limits.
  bool browserStarts = true;
  // Holds the handler's verdicts back until answer(), as a slow handler would.
  bool holdAnswers = false;

  std::vector<std::string> opened;   // targets handed to the default handler
  std::vector<std::string> browsed;  // targets handed to the web browser

  void openWithDefaultHandler(std::string_view target, Outcome outcome) override {
    opened.emplace_back(target);
    const bool verdict = handler == Handler::Opens || handler == Handler::Hangs;
    if (holdAnswers) {
      held_.push_back([outcome = std::move(outcome), verdict] { outcome(verdict); });
      return;
    }
    outcome(verdict);
  }
  void openWithWebBrowser(std::string_view target, Outcome outcome) override {
    browsed.emplace_back(target);
    outcome(browserStarts);
  }

  // Gives the oldest held verdict; false when none is held.
  bool answer() {
    if (held_.empty()) {
      return false;
    }
    const std::function<void()> next = std::move(held_.front());
    held_.erase(held_.begin());
    next();
    return true;
  }
  std::size_t heldAnswers() const { return held_.size(); }

  std::size_t launchRequests() const { return opened.size() + browsed.size(); }

 private:
  std::vector<std::function<void()>> held_;
};

}  // namespace zq::testing
