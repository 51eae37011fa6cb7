#pragma once
// The user's folders, from the XDG base directories. The variables are read at every
// call, so a changed environment takes effect at once.

#include <filesystem>

namespace ORN {
namespace System {

// The numbers are the ones the Windows shell gives these folders.
struct ESpecialFolder {
  enum enum_type {
    Documents = 0x05,       // XDG_DOCUMENTS_DIR, else the user-dirs file, else ~/Documents
    RoamingAppData = 0x1A,  // XDG_DATA_HOME, else ~/.local/share
    LocalAppData = 0x1C,    // XDG_STATE_HOME, else ~/.local/state
    CommonAppData = 0x23    // the first folder of XDG_DATA_DIRS, else /usr/local/share
  };
};

// The folder (which may not exist yet), or an empty path when it cannot be told, for
// instance without a home folder. Only absolute paths count, as XDG asks.
std::filesystem::path GetSpecialFolder(int folder);

}  // namespace System
}  // namespace ORN
