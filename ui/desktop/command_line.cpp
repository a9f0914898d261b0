/*
 * Builds the fallback launch's command line from a registered command and a target, and splits a
 * command line into words by the Exec quoting rules, so that the program it names can be checked
 * or started.
 */
#include "ui/desktop/command_line.h"

namespace zq {

std::optional<std::string> composeFallbackCommand(std::string_view registered,
                                                  std::string_view target) {
  if (registered.size() > kRegisteredCommandLimit) {
    return std::nullopt;
  }
  std::string_view kept = registered;
  // The quoted form is searched first, so for firefox "%1" the cut falls before the quote: kept is
  // "firefox " and the line becomes "firefox  t", whose doubled blank splitCommandLine just skips.
  if (const std::size_t quoted = registered.find("\"%1\""); quoted != std::string_view::npos) {
    kept = registered.substr(0, quoted);
  } else if (const std::size_t bare = registered.find("%1"); bare != std::string_view::npos) {
    kept = registered.substr(0, bare);
  }
  if (kept.size() + 1 + target.size() > kComposedCommandLimit) {
    return std::nullopt;
  }
  std::string line;
  line.reserve(kept.size() + 1 + target.size());
  line.append(kept).append(1, ' ').append(target);
  return line;
}

std::optional<std::vector<std::string>> splitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < commandLine.size(); ++i) {
    const char c = commandLine[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < commandLine.size() &&
                 std::string_view("\"`$\\").find(commandLine[i + 1]) != std::string_view::npos) {
        word += commandLine[++i];
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (inWord) {
        words.push_back(std::move(word));
        word.clear();
        inWord = false;
      }
    } else if (c == '"') {
      // Marking the word started here lets an empty pair of quotes yield an empty word, which the
      // final check refuses when it is the program.
      quoted = true;
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) {
    return std::nullopt;
  }
  if (inWord) {
    words.push_back(std::move(word));
  }
  if (words.empty() || words.front().empty()) {
    return std::nullopt;
  }
  return words;
}

}  // namespace zq
