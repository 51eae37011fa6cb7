#pragma once
// The credits of the game, compiled in: ten groups, each a caption (a string-table key)
// and the names of the people or outside studios of that group, and the studio named on
// the roll's last line. Names are Windows-1252 text, drawn as they stand.

#include <string>
#include <vector>

struct SCreditsGroup {
  std::string captionKey;
  std::vector<std::string> entries;
};

// The groups in the order the roll shows them.
const std::vector<SCreditsGroup>& CreditsGroups();

// The studio on the last line, after the copyright sign and the year.
extern const char kCreditsStudioName[];
