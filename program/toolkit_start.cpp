#include "program/toolkit_start.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "program/placement.h"

namespace zq {

namespace {

std::string quoted(std::string_view text, std::string_view after) {
  const std::size_t from = text.find('"', text.find(after));
  if (from == std::string_view::npos) {
    return {};
  }
  const std::size_t to = text.find('"', from + 1);
  return std::string(text.substr(from + 1, to == std::string_view::npos ? 0 : to - from - 1));
}

// The cause one message names, or nothing when it names none.
std::optional<std::string> causeIn(const ToolkitMessage& message, const EnvLookup& env) {
  const std::string_view text = message.text;
  constexpr std::string_view kNoX = "could not connect to display";
  if (message.category == "qt.qpa.xcb" && text.starts_with(kNoX)) {
    std::string display(text.substr(kNoX.size()));
    display.erase(0, display.find_first_not_of(' '));
    return display.empty() ? std::string("no X display is named (DISPLAY is not set)")
                           : "cannot connect to the X server at " + display;
  }
  if (text.starts_with("Failed to create wl_display")) {
    return "no Wayland compositor at " + env("WAYLAND_DISPLAY").value_or("wayland-0");
  }
  if (message.category == "qt.qpa.plugin" && text.starts_with("Could not find the Qt platform")) {
    const std::string name = quoted(text, "plugin");
    return name.empty() ? std::string("no platform is named in QT_QPA_PLATFORM")
                        : "the platform \"" + name + "\" is not installed";
  }
  return std::nullopt;
}

std::string firstLine(std::string_view text) {
  return std::string(text.substr(0, text.find('\n')));
}

}  // namespace

EnvLookup processEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0') {
      return std::nullopt;
    }
    return std::string(value);
  };
}

std::string toolkitFailure(const std::vector<ToolkitMessage>& before, std::string_view fatal,
                           const EnvLookup& env) {
  // Each platform the toolkit tried left its cause; all of them are the answer.
  std::string causes;
  // Else the first complaint is the cause, the later ones its consequences; the plugin
  // loader's and the runtime folder's notes name none.
  const ToolkitMessage* firstWarning = nullptr;
  for (const ToolkitMessage& message : before) {
    if (std::optional<std::string> cause = causeIn(message, env)) {
      causes += (causes.empty() ? "" : "; ") + *cause;
    } else if (firstWarning == nullptr && message.category != "qt.qpa.plugin" &&
               !message.text.starts_with("QStandardPaths:")) {
      firstWarning = &message;
    }
  }
  if (!causes.empty()) {
    return causes;
  }
  // The toolkit's catch-all ("no Qt platform plugin could be initialized. Reinstalling ...")
  // says nothing of the cause; a platform's own complaint does.
  const bool catchAll = fatal.empty() || fatal.find("no Qt platform plugin") != fatal.npos;
  if (catchAll && firstWarning != nullptr) {
    return "cannot show the window: " + firstLine(firstWarning->text);
  }
  if (fatal.empty()) {
    return "cannot show the window: the toolkit found no screen";
  }
  if (catchAll) {
    return "cannot show the window: no platform of the toolkit could start";
  }
  return "cannot show the window: " + firstLine(fatal);
}

std::vector<ToolkitSetting> toolkitSettings(
    const EnvLookup& env, const std::function<bool(const std::string& path)>& userBusExists) {
  std::vector<ToolkitSetting> settings;
  const std::optional<std::string> runtime = env("XDG_RUNTIME_DIR");
  if (!env("DBUS_SESSION_BUS_ADDRESS") && (!runtime || !userBusExists(*runtime + "/bus"))) {
    settings.push_back({"DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null"});
    // No desktop portal can answer without a bus: newer toolkits would still ask one and keep
    // the unanswered call's watcher for the life of the process.
    if (!env("QT_NO_XDG_DESKTOP_PORTAL")) {
      settings.push_back({"QT_NO_XDG_DESKTOP_PORTAL", "1"});
    }
  }
  // Images through the X connection, not shared memory. With shared memory the toolkit waits
  // for the X server before it paints over an area it sent in the frame before, which each
  // step of the ring does: a blocking round trip per step. Over a network display shared
  // memory cannot work at all, and stock Qt then waits for ever on a black window.
  if (!env("QT_XCB_NO_MITSHM")) {
    settings.push_back({"QT_XCB_NO_MITSHM", "1"});
  }
  if (!runtime) {
    // A file, so the folder cannot be made in it.
    settings.push_back({"TMPDIR", "/dev/null", true});
  }
  return settings;
}

std::optional<std::string> screenProblem(int depth, double devicePixelRatio) {
  if (depth < 15) {
    return "cannot show the window: the screen has " + std::to_string(depth) +
           " bits a pixel, and the toolkit draws on 15 or more";
  }
  // A scale factor that leaves the layout smaller than half its size shows nothing legible.
  if (!(devicePixelRatio >= 0.5)) {
    const auto device = [devicePixelRatio](int pixels) {
      return std::to_string(static_cast<int>(std::lround(pixels * devicePixelRatio)));
    };
    char factor[32];
    std::snprintf(factor, sizeof factor, "%g", devicePixelRatio);
    return "cannot show the window: a scale factor of " + std::string(factor) + " leaves it " +
           device(kClientSize.width()) + " x " + device(kClientSize.height()) + " pixels";
  }
  return std::nullopt;
}

}  // namespace zq
