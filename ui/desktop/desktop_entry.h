#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

// Readers of the freedesktop files that say which program opens web pages: the mimeapps.list
// files and the desktop entries they point to. Plain text in, plain values out.

// The desktop file IDs that the group `group` of a mimeapps.list or mimeinfo.cache lists for
// `mimeType`, in order of preference.
std::vector<std::string> listedApplications(std::string_view keyFile, std::string_view group,
                                            std::string_view mimeType);

// The IDs a mimeapps.list gives as default applications for `mimeType`.
inline std::vector<std::string> defaultApplications(std::string_view mimeappsList,
                                                    std::string_view mimeType) {
  return listedApplications(mimeappsList, "Default Applications", mimeType);
}

// A key of a desktop entry's [Desktop Entry] group (TryExec, Icon, Name...), with the value's
// string escapes undone; nothing when it is missing or empty.
std::optional<std::string> desktopEntryValue(std::string_view desktopEntry, std::string_view key);

// What an Exec value's %i, %c and %k stand for: the entry's icon, its name and where it is.
struct EntryFields {
  std::string icon;
  std::string name;
  std::string location;
};

// The Exec key of a desktop entry's [Desktop Entry] group, with the value's string escapes
// (\s \n \t \r \\) undone; nothing when the entry has none or is marked Hidden.
std::optional<std::string> desktopEntryExec(std::string_view desktopEntry);

// An Exec value as a command line for the fallback launch: the URL and file field codes
// (%u %U %f %F) become the placeholder %1, %% becomes %, %i becomes --icon and the icon (nothing
// without one), %c the name and %k the entry's location, each quoted; the deprecated codes are
// dropped. Nothing when the value holds an unknown field code, which makes the whole entry
// invalid.
std::optional<std::string> execToCommandLine(std::string_view exec, const EntryFields& fields = {});

}  // namespace zq
