#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

// Looks a variable up in the environment the program was started with; nothing when it is
// unset or empty.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

EnvLookup processEnvironment();

// A message the toolkit gave while it started: its logging category ("qt.qpa.xcb") and text.
struct ToolkitMessage {
  std::string category;
  std::string text;
};

// Why the toolkit could not start, as one line, from the messages it gave before it gave up
// and its last word (`fatal`, empty when it started but has no screen). The toolkit's own
// sentences name its plugins and advise reinstalling; this names the display that failed.
std::string toolkitFailure(const std::vector<ToolkitMessage>& before, std::string_view fatal,
                           const EnvLookup& env);

// A variable set for this process's toolkit, never for the programs it starts.
struct ToolkitSetting {
  std::string name;
  std::string value;
  // Read by the toolkit only while it starts: the user's value is back once it has.
  bool whileStarting = false;
  bool operator==(const ToolkitSetting&) const = default;
};

// Settings for the toolkit, from the user's environment:
// - without a session bus, an address that never answers, so that the D-Bus library does not
//   start a bus for the program (which leaves a daemon and files behind), and no desktop portal
//   is asked for;
// - an X display reached over the network gets no shared-memory images: the extension answers
//   over TCP, but the memory cannot cross the network, and the toolkit then waits for ever;
// - without XDG_RUNTIME_DIR, the toolkit makes a runtime folder of its own in TMPDIR as it
//   starts (only to look for a sandbox's marker file in it): TMPDIR names no folder then.
// `userBusExists` says whether the bus socket in XDG_RUNTIME_DIR is there.
std::vector<ToolkitSetting> toolkitSettings(
    const EnvLookup& env, const std::function<bool(const std::string& path)>& userBusExists);

// Why the window could not be shown on a screen of that depth, or nothing when it can: the
// toolkit has no pixel format for fewer than 15 bits and paints nothing there.
std::optional<std::string> screenProblem(int depth, double devicePixelRatio);

}  // namespace zq
