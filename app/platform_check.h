#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

// What the platform check asks of the system; the program uses the real probes, tests pass
// their own.
struct PlatformProbes {
  std::function<std::optional<std::string>(std::string_view name)> env;
  // Whether an X server answers at `display` (empty: the default display).
  std::function<bool(std::string_view display)> xServerAnswers;
  // Whether a Wayland compositor listens at `socket` ($WAYLAND_DISPLAY: a name in
  // $XDG_RUNTIME_DIR, or a path).
  std::function<bool(std::string_view socket)> waylandAnswers;
  // Whether the toolkit's platform plugin of that name is installed.
  std::function<bool(std::string_view platform)> pluginInstalled;
  // Whether a thread can be started: the toolkit needs a few, and waits forever for one that
  // never comes when a resource limit forbids them.
  std::function<bool()> threadStarts;
};

PlatformProbes systemProbes();

// Why the window cannot be shown, as one line, or nothing when it should be. Asked before the
// toolkit starts, which would otherwise abort the process with a core dump. Follows the
// toolkit's choice of platform: QT_QPA_PLATFORM (a ';'-separated list of names, each with
// ':'-separated options such as display=:1), else Wayland where a compositor is named and its
// plugin installed, else X11.
std::optional<std::string> platformProblem(const PlatformProbes& probes);

// Settles what the toolkit reads from the environment, before it starts: a QT_SCALE_FACTOR that
// is no positive number is dropped (the toolkit would crash or show nothing), and without a
// session bus the program will not have one started for it (which would leave files and a
// daemon behind). Returns one line for each setting ignored.
std::vector<std::string> settleToolkitEnvironment();

}  // namespace zq
