#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/desktop/xdg_paths.h"

namespace zq {

// Whether a program can be started: an absolute or relative path that is an executable file,
// or a name found on PATH.
using ProgramExists = std::function<bool(std::string_view program)>;
bool programOnPath(std::string_view program);

// The command line of the desktop's preferred application for `mimeType`, by the freedesktop
// rules for MIME applications: the [Default Applications] of every mimeapps.list (the
// desktop-specific ones first in each folder, the user's folders before the system's), then
// the [Added Associations] and every folder's mimeinfo.cache; an application that a more
// important list names under [Removed Associations] is passed over after the defaults, and so
// is one whose desktop entry is missing, hidden, or names a program (TryExec or Exec) that
// cannot be started. A desktop ID "vendor-app.desktop" also stands for vendor/app.desktop.
//
// Files are read only when they are regular files of a sane size, without ever waiting on
// one (a FIFO or a device is passed over), and the number of applications tried is bounded,
// so a hostile configuration cannot hold up the caller.
std::optional<std::string> preferredCommand(const XdgDirs& dirs, std::string_view mimeType,
                                            const ProgramExists& exists = programOnPath);

}  // namespace zq
