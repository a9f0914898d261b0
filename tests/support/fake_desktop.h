#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/desktop/desktop.h"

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
  std::optional<std::string> registered;
  bool commandStarts = true;
  // Holds the handler's verdicts back until answer(), as a slow handler would.
  bool holdAnswers = false;

  std::vector<std::string> opened;  // targets handed to the default handler
  int registeredLookups = 0;
  std::vector<std::string> ran;  // command lines run

  void openWithDefaultHandler(std::string_view target, Outcome outcome) override {
    opened.emplace_back(target);
    const bool verdict = handler == Handler::Opens || handler == Handler::Hangs;
    if (holdAnswers) {
      held_.push_back([outcome = std::move(outcome), verdict] { outcome(verdict); });
      return;
    }
    outcome(verdict);
  }
  std::optional<std::string> registeredWebCommand() override {
    ++registeredLookups;
    return registered;
  }
  bool runCommandLine(std::string_view commandLine) override {
    ran.emplace_back(commandLine);
    return commandStarts;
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

  std::size_t launchRequests() const { return opened.size() + ran.size(); }

 private:
  std::vector<std::function<void()>> held_;
};

}  // namespace zq::testing
