#include "app/platform_check.h"

#include <QLibraryInfo>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace zq {

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) {
      return parts;
    }
    text.remove_prefix(end + 1);
  }
}

// libxcb writes its own complaint (an authorisation refused, say) to stderr; the program says
// what is wrong in its one line instead.
bool quietXcbConnect(const std::string& display) {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
  xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  const bool ok = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (saved >= 0) {
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
  }
  return ok;
}

bool unixSocketAnswers(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) {
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

// The file of a platform plugin: the toolkit's names map to these.
std::string pluginFile(std::string_view platform) {
  if (platform == "wayland") {
    return "libqwayland-generic.so";
  }
  if (platform == "wayland-egl") {
    return "libqwayland-egl.so";
  }
  return "libq" + std::string(platform) + ".so";
}

// A problem with one platform of the list, or nothing when it should work.
std::optional<std::string> problemWith(std::string_view entry, const PlatformProbes& probes) {
  const std::vector<std::string_view> parts = split(entry, ':');
  const std::string_view name = parts.front();
  std::string display;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].starts_with("display=")) {
      display = std::string(parts[i].substr(8));
      // An X display name has a colon of its own: display=:1 splits into "display=" and "1".
      if (display.empty() && i + 1 < parts.size()) {
        display = ':' + std::string(parts[++i]);
      }
    }
  }
  if (name.empty()) {
    return "no display: QT_QPA_PLATFORM names no platform";
  }
  if (!probes.pluginInstalled(name)) {
    return "no display: the platform \"" + std::string(name) + "\" is not installed";
  }
  if (name == "xcb") {
    if (display.empty()) {
      display = probes.env("DISPLAY").value_or("");
    }
    if (display.empty()) {
      return std::string("no display: DISPLAY is not set and no Wayland compositor is named");
    }
    if (!probes.xServerAnswers(display)) {
      return "no display: cannot connect to the X server at DISPLAY=" + display;
    }
  } else if (name == "wayland" || name == "wayland-egl") {
    const std::string socket = probes.env("WAYLAND_DISPLAY").value_or("wayland-0");
    if (!probes.waylandAnswers(socket)) {
      return "no display: no Wayland compositor answers at WAYLAND_DISPLAY=" + socket;
    }
  }
  return std::nullopt;
}

}  // namespace

PlatformProbes systemProbes() {
  PlatformProbes probes;
  probes.env = [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0') {
      return std::nullopt;
    }
    return std::string(value);
  };
  probes.xServerAnswers = [](std::string_view display) {
    return quietXcbConnect(std::string(display));
  };
  probes.waylandAnswers = [env = probes.env](std::string_view socket) {
    if (socket.starts_with('/')) {
      return unixSocketAnswers(std::string(socket));
    }
    const std::optional<std::string> runtime = env("XDG_RUNTIME_DIR");
    return runtime && unixSocketAnswers(*runtime + '/' + std::string(socket));
  };
  probes.pluginInstalled = [env = probes.env](std::string_view platform) {
    std::vector<std::string> dirs{QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() +
                                  "/platforms"};
    if (const std::optional<std::string> extra = env("QT_QPA_PLATFORM_PLUGIN_PATH")) {
      dirs.push_back(*extra);
    }
    if (const std::optional<std::string> paths = env("QT_PLUGIN_PATH")) {
      for (std::string_view dir : split(*paths, ':')) {
        dirs.push_back(std::string(dir) + "/platforms");
      }
    }
    const std::string file = pluginFile(platform);
    for (const std::string& dir : dirs) {
      if (::access((dir + '/' + file).c_str(), R_OK) == 0) {
        return true;
      }
    }
    return false;
  };
  // The toolkit starts a few threads at once (the X event reader, the D-Bus connection) and
  // then needs room for its fonts and pictures; a limit that leaves less than that ends in a
  // wait for a thread that never starts. So the probe holds three threads and some address
  // space at once.
  probes.threadStarts = [] {
    constexpr std::size_t kRoom = 64u << 20;
    void* room = ::mmap(nullptr, kRoom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                        -1, 0);
    if (room == MAP_FAILED) {
      return false;
    }
    bool started = true;
    std::vector<std::thread> threads;
    try {
      for (int i = 0; i < 3; ++i) {
        threads.emplace_back([] {});
      }
    } catch (const std::system_error&) {
      started = false;
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
    ::munmap(room, kRoom);
    return started;
  };
  return probes;
}

std::vector<std::string> settleToolkitEnvironment() {
  std::vector<std::string> ignored;
  if (const char* scale = std::getenv("QT_SCALE_FACTOR"); scale != nullptr && *scale != '\0') {
    char* end = nullptr;
    const double factor = std::strtod(scale, &end);
    if (end == scale || *end != '\0' || !std::isfinite(factor) || factor <= 0) {
      ignored.push_back("ignoring QT_SCALE_FACTOR=" + std::string(scale) +
                        ": not a positive number");
      ::unsetenv("QT_SCALE_FACTOR");
    }
  }
  // The X display named as a platform option (xcb:display=:1) is the one the toolkit opens,
  // also where DISPLAY is not set.
  if (const char* platforms = std::getenv("QT_QPA_PLATFORM"); platforms != nullptr) {
    for (std::string_view entry : split(platforms, ';')) {
      const std::size_t at = entry.find(":display=");
      if (entry.starts_with("xcb:") && at != std::string_view::npos) {
        const std::string display(split(entry.substr(at + 9), ',').front());
        ::setenv("DISPLAY", display.c_str(), 1);
        break;
      }
    }
  }
  // Where no session bus is named, the D-Bus library would start one ("autolaunch"). Name the
  // user's bus when it is there, else an address that never answers.
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus == nullptr || *bus == '\0') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string userBus = runtime != nullptr ? std::string(runtime) + "/bus" : std::string();
    struct stat info {};
    const bool there =
        !userBus.empty() && ::stat(userBus.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
    ::setenv("DBUS_SESSION_BUS_ADDRESS",
             there ? ("unix:path=" + userBus).c_str() : "unix:path=/dev/null", 1);
  }
  return ignored;
}

std::optional<std::string> platformProblem(const PlatformProbes& probes) {
  if (!probes.threadStarts()) {
    return std::string("cannot start: no thread can be created (a resource limit?)");
  }
  std::optional<std::string> platforms = probes.env("QT_QPA_PLATFORM");
  if (!platforms) {
    // The toolkit's own order: Wayland where a compositor is named and the plugin installed,
    // else X11.
    const std::optional<std::string> wayland = probes.env("WAYLAND_DISPLAY");
    platforms = wayland && probes.pluginInstalled("wayland") && probes.waylandAnswers(*wayland)
                    ? "wayland"
                    : "xcb";
  }
  // A list is tried in order; the first platform that works is taken.
  std::optional<std::string> first;
  for (std::string_view entry : split(*platforms, ';')) {
    std::optional<std::string> problem = problemWith(entry, probes);
    if (!problem) {
      return std::nullopt;
    }
    if (!first) {
      first = std::move(problem);
    }
  }
  return first;
}

}  // namespace zq
