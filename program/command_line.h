#pragma once

#include <QStringList>

#include <optional>
#include <string>

namespace zq {

// What the command line asks for. The window takes no argument; a terminal user may still ask
// what the program is and which version it is, and gets an answer instead of a window.
enum class CommandLineRequest { Run, Help, Version };

// `arguments` without the program's name. Anything but the help and version options is
// ignored, as are arguments after "--".
CommandLineRequest commandLineRequest(const QStringList& arguments);

std::string helpText();
std::string versionText();

// Answers --help or --version on stdout without touching a display, and gives the exit code;
// nothing when the window is to open.
std::optional<int> answerCommandLine(int argc, char** argv);

}  // namespace zq
