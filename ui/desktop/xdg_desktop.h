#pragma once

#include <QObject>
#include <QProcessEnvironment>

#include "ui/desktop/desktop.h"
#include "ui/desktop/xdg_paths.h"

namespace zq {

// The desktop layer on a freedesktop system. The default handler is xdg-open, the desktop's
// own opener outside a sandbox: it follows the user's choices on every desktop and on a bare
// window manager, and needs no session bus (the desktop portal is meant for sandboxed programs
// and would make the program start a bus where none runs). The registered web command is the
// preferred application for text/html. Programs are started directly, never through a shell,
// with their output discarded.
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
  std::optional<std::string> registeredWebCommand() override;
  bool runCommandLine(std::string_view commandLine) override;

  // The lookup behind registeredWebCommand(), over the given directories.
  static std::optional<std::string> registeredWebCommand(const XdgDirs& dirs);

 private:
  QProcessEnvironment childEnvironment_;
  QObject handlers_;  // parent of the running xdg-open processes
};

}  // namespace zq
