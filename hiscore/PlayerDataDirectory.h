// The player's data directory for the hall of fame, and the one-time move of an older table into it.
#pragma once

#include <filesystem>
#include <string>

namespace hiscore {

// $XDG_DATA_HOME/mirelo; a relative or empty XDG_DATA_HOME counts as unset, as the XDG base
// directory rules say, and then it is home/.local/share/mirelo. Empty when home is not absolute either.
std::filesystem::path playerDataDirectory(const char *xdgDataHome, const std::string &home);

// Creates directory (and missing parents, mode 0700) and, when it holds no fileName yet, copies
// home/fileName into it: the table of earlier starts from the home directory. A file already in
// directory is never overwritten. Throws std::system_error with the path that failed.
void prepareDataDirectory(const std::filesystem::path &directory, const std::filesystem::path &home,
                          const std::string &fileName);

} // namespace hiscore
