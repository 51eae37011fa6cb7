#pragma once
// The file helpers (namespace ORN::FS) through which the engine asks about, reads,
// writes, copies, runs and lists files. Game files may lie loose on disk or inside an
// attached pack; the operations that read or test a game file look at the disk first.

#include "Helpers/CanonicalPath.h"
#include "Helpers/DirectoryListing.h"
#include "Helpers/FileContent.h"
#include "Helpers/FileCopy.h"
#include "Helpers/FileExistence.h"
#include "Helpers/FileScriptForms.h"
#include "Helpers/FileSystemWrappers.h"
#include "Helpers/PathParts.h"
#include "Helpers/PathText.h"
#include "Helpers/RunFile.h"
#include "Helpers/UniqueName.h"
