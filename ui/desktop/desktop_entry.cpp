/*
 * Reads freedesktop key files line by line and turns a desktop entry's Exec value into a command
 * line. forEachKey feeds every group, key and value to the public readers; unescapedValue undoes
 * string escapes but leaves the rest to the Exec quoting rules; execToCommandLine then expands
 * field codes, quoting what it inserts so that splitCommandLine reads each as one argument.
 */
#include "ui/desktop/desktop_entry.h"

namespace zq {

namespace {

// An all-blank line gives an empty view; '\r' is stripped so that files with CRLF line ends read
// the same.
std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Calls `entry(group, key, value)` for every key of a freedesktop key file, in order.
template <typename Entry>
void forEachKey(std::string_view file, Entry entry) {
  // Keys before any group header get an empty group name.
  std::string_view group;
  while (!file.empty()) {
    const std::size_t end = file.find('\n');
    const std::string_view line = trimmed(file.substr(0, end));
    file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
    if (line.empty() || line.front() == '#') {
      continue;
    }
    if (line.front() == '[') {
      // A header without its closing bracket clears the group, so the keys under it match no named
      // group.
      group = line.back() == ']' ? line.substr(1, line.size() - 2) : std::string_view();
      continue;
    }
    // A line without '=' is neither a comment nor a header and is skipped.
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      entry(group, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
  }
}

std::string unescapedValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A lone backslash at the very end is copied as it stands.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      // Not a string escape: leave it for the Exec quoting rules.
      default:
        // Kept as backslash and character, so \" inside an Exec value still reaches
        // splitCommandLine as an escaped quote.
        out += '\\';
        out += value[i];
        break;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> listedApplications(std::string_view keyFile, std::string_view wanted,
                                            std::string_view mimeType) {
  std::vector<std::string> ids;
  // Every matching key counts, even in a repeated group; "a.desktop; b.desktop;" gives two IDs,
  // the empty piece after the last ';' being dropped, and duplicates are kept.
  forEachKey(keyFile, [&](std::string_view group, std::string_view key, std::string_view value) {
    if (group != wanted || key != mimeType) {
      return;
    }
    while (!value.empty()) {
      const std::size_t end = value.find(';');
      const std::string_view id = trimmed(value.substr(0, end));
      value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
      if (!id.empty()) {
        ids.emplace_back(id);
      }
    }
  });
  return ids;
}

std::optional<std::string> desktopEntryExec(std::string_view desktopEntry) {
  std::optional<std::string> exec;
  bool hidden = false;
  forEachKey(desktopEntry,
             [&](std::string_view group, std::string_view key, std::string_view value) {
               if (group != "Desktop Entry") {
                 return;
               }
               // The first Exec wins, while the last Hidden decides; an entry with no Exec stays
               // nothing.
               if (key == "Exec" && !exec) {
                 exec = unescapedValue(value);
               } else if (key == "Hidden") {
                 hidden = value == "true";
               }
             });
  // An Exec key present but empty is treated like a missing one.
  if (hidden || (exec && exec->empty())) {
    return std::nullopt;
  }
  return exec;
}

std::optional<std::string> desktopEntryValue(std::string_view desktopEntry,
                                             std::string_view wanted) {
  std::optional<std::string> found;
  forEachKey(desktopEntry,
             [&](std::string_view group, std::string_view key, std::string_view value) {
               // An empty value is passed over, so a later non-empty one for the same key can
               // still be found.
               if (group == "Desktop Entry" && key == wanted && !found && !value.empty()) {
                 found = unescapedValue(value);
               }
             });
  return found;
}

namespace {

// One argument, quoted by the Exec rules, so that blanks and quotes in it stay inside it.
std::string quotedArgument(std::string_view value) {
  // Escapes exactly the characters splitCommandLine unescapes inside quotes: My "App" becomes "My
  // \"App\"".
  std::string out = "\"";
  for (char c : value) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out + '"';
}

}  // namespace

std::optional<std::string> execToCommandLine(std::string_view exec, const EntryFields& fields) {
  std::string line;
  line.reserve(exec.size());
  for (std::size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] != '%') {
      line += exec[i];
      continue;
    }
    // A '%' at the very end is no field code at all, and the value is refused.
    if (i + 1 == exec.size()) {
      return std::nullopt;
    }
    switch (exec[++i]) {
      case 'u':
      case 'U':
      case 'f':
      case 'F':
        // The placeholder is what composeFallbackCommand later cuts at: "firefox %u" becomes
        // "firefox %1".
        line += "%1";
        break;
      case '%':
        line += '%';
        break;
      case 'i':
        if (!fields.icon.empty()) {
          line += "--icon " + quotedArgument(fields.icon);
        }
        break;
      case 'c':
        if (!fields.name.empty()) {
          line += quotedArgument(fields.name);
        }
        break;
      case 'k':
        if (!fields.location.empty()) {
          line += quotedArgument(fields.location);
        }
        break;
      case 'd':
      case 'D':
      case 'n':
      case 'N':
      case 'v':
      case 'm':
        break;
      default:
        return std::nullopt;
    }
  }
  // A value made only of dropped codes or blanks names no program.
  if (trimmed(line).empty()) {
    return std::nullopt;
  }
  return line;
}

}  // namespace zq
