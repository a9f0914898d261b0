#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/desktop.h"

namespace zq {

// The desktop layer on a freedesktop system. The default handler is xdg-open, the desktop's
// own opener outside a sandbox: it follows the user's choices on every desktop and on a bare
// window manager, and needs no session bus (the desktop portal is meant for sandboxed programs
// and would make the program start a bus where none runs). The application for web pages is
// the one GIO's application registry names for text/html, started as its desktop entry says.
// What either starts gets the user's environment and no terminal of ours.
class XdgDesktop : public Desktop {
 public:
  // How long xdg-open has to refuse: an exit with an error inside it is a refusal; an exit 0,
  // or still running at its end (its generic mode waits for the browser it started), is a
  // launch. Refusals (no handler: exit 3 or 4) come within a few hundred milliseconds.
  static constexpr int kGracePeriodMs = 2000;

  // `childEnvironment` is what the programs it starts get: the environment the user started
  // the program with, whatever the program set for its own toolkit.
  explicit XdgDesktop(QProcessEnvironment childEnvironment);

  // Handlers still running when this goes are ended (the browsers they started live on).
  ~XdgDesktop() override;

  void openWithDefaultHandler(std::string_view target, Outcome outcome) override;
  void openWithWebBrowser(std::string_view target, Outcome outcome) override;

 private:
  struct Answers;

  QProcessEnvironment childEnvironment_;
  QObject handlers_;  // parent of the running xdg-open processes
  std::shared_ptr<Answers> answers_;
};

// A desktop entry's Exec value made to take an address: its file codes (%f, %F) become the
// URL codes (%u, %U), and a value with neither takes one at its end.
std::string execTakingAddresses(std::string_view exec);

}  // namespace zq
