#include "ui/desktop/mime_apps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "ui/desktop/command_line.h"
#include "ui/desktop/desktop_entry.h"

namespace zq {

namespace {

// Far above any real mimeapps.list, mimeinfo.cache or desktop entry.
constexpr off_t kKeyFileLimit = 256 * 1024;
// Applications tried per lookup; a real system names a handful for a type.
constexpr std::size_t kCandidateLimit = 64;
// Dashes of an ID tried as folder separators (2^n paths per folder).
constexpr std::size_t kDashLimit = 4;

// A regular file's bytes, or nothing: never waits on a FIFO or a device, never reads a huge
// file.
std::optional<std::string> readKeyFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    return std::nullopt;
  }
  std::optional<std::string> content;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kKeyFileLimit) {
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n <= 0) {
        break;
      }
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    content = std::move(bytes);
  }
  ::close(fd);
  return content;
}

bool isExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// The paths a desktop ID may stand for below one applications folder: the ID itself, and
// with any of its first dashes read as folder separators.
std::vector<std::string> idPaths(const std::string& folder, const std::string& id) {
  std::vector<std::size_t> dashes;
  for (std::size_t i = 0; i < id.size() && dashes.size() < kDashLimit; ++i) {
    if (id[i] == '-') {
      dashes.push_back(i);
    }
  }
  std::vector<std::string> paths;
  for (unsigned mask = 0; mask < (1u << dashes.size()); ++mask) {
    std::string relative = id;
    for (std::size_t k = 0; k < dashes.size(); ++k) {
      if (mask & (1u << k)) {
        relative[dashes[k]] = '/';
      }
    }
    paths.push_back(folder + '/' + relative);
  }
  return paths;
}

struct Lookup {
  const XdgDirs& dirs;
  const ProgramExists& exists;
  std::vector<std::string> applications = applicationDirs(dirs);
  std::size_t tried = 0;

  // The command line of the entry `id`, if it is installed and usable. The first file found
  // for an ID is its entry, usable or not.
  std::optional<std::string> commandOf(const std::string& id) {
    if (++tried > kCandidateLimit || id.find('/') != std::string::npos || id.starts_with('.') ||
        !id.ends_with(".desktop")) {
      return std::nullopt;
    }
    for (const std::string& folder : applications) {
      for (const std::string& path : idPaths(folder, id)) {
        if (const std::optional<std::string> entry = readKeyFile(path)) {
          return usable(*entry, path);
        }
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> usable(std::string_view entry, const std::string& path) const {
    if (const std::optional<std::string> tryExec = desktopEntryValue(entry, "TryExec");
        tryExec && !exists(*tryExec)) {
      return std::nullopt;
    }
    const std::optional<std::string> exec = desktopEntryExec(entry);
    const EntryFields fields{desktopEntryValue(entry, "Icon").value_or(""),
                             desktopEntryValue(entry, "Name").value_or(""), path};
    std::optional<std::string> command = exec ? execToCommandLine(*exec, fields) : std::nullopt;
    if (!command) {
      return std::nullopt;
    }
    const std::optional<std::vector<std::string>> words = splitCommandLine(*command);
    if (!words || !exists(words->front())) {
      return std::nullopt;
    }
    return command;
  }
};

}  // namespace

bool programOnPath(std::string_view program) {
  if (program.empty()) {
    return false;
  }
  if (program.find('/') != std::string_view::npos) {
    return isExecutableFile(std::string(program));
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t end = dirs.find(':');
    const std::string_view dir = dirs.substr(0, end);
    if (!dir.empty() && isExecutableFile(std::string(dir) + '/' + std::string(program))) {
      return true;
    }
    if (end == std::string_view::npos) {
      return false;
    }
    dirs.remove_prefix(end + 1);
  }
}

std::optional<std::string> preferredCommand(const XdgDirs& dirs, std::string_view mimeType,
                                            const ProgramExists& exists) {
  Lookup lookup{dirs, exists};
  std::vector<std::string> lists;
  for (const std::string& path : mimeappsListPaths(dirs)) {
    if (std::optional<std::string> content = readKeyFile(path)) {
      lists.push_back(std::move(*content));
    }
  }

  // The defaults, most important list first.
  for (const std::string& list : lists) {
    for (const std::string& id : defaultApplications(list, mimeType)) {
      if (std::optional<std::string> command = lookup.commandOf(id)) {
        return command;
      }
    }
  }

  // Then the associations: what each list adds, unless a list at least as important removed
  // it; then what the installed applications declare, in the folders' order.
  std::set<std::string> removed;
  for (const std::string& list : lists) {
    for (std::string& id : listedApplications(list, "Removed Associations", mimeType)) {
      removed.insert(std::move(id));
    }
    for (const std::string& id : listedApplications(list, "Added Associations", mimeType)) {
      if (!removed.contains(id)) {
        if (std::optional<std::string> command = lookup.commandOf(id)) {
          return command;
        }
      }
    }
  }
  for (const std::string& folder : lookup.applications) {
    const std::optional<std::string> cache = readKeyFile(folder + "/mimeinfo.cache");
    if (!cache) {
      continue;
    }
    for (const std::string& id : listedApplications(*cache, "MIME Cache", mimeType)) {
      if (!removed.contains(id)) {
        if (std::optional<std::string> command = lookup.commandOf(id)) {
          return command;
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace zq
