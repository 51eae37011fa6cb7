#include "Packs/ZipReading.h"

#include <ioapi.h>

namespace ORN {
namespace Pack {
namespace {

// minizip's own file functions, but the file is opened only as a regular file; the stream
// is a stdio stream like theirs, so that their reading, seeking and closing serve as they are.
voidpf ZCALLBACK OpenRegular(voidpf opaque, const void* filename, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !filename) return nullptr;
  return System::OpenFileStreamToRead(static_cast<const char*>(filename), static_cast<System::SReadFailure*>(opaque));
}

}  // namespace

unzFile OpenZipToRead(const std::filesystem::path& path, System::SReadFailure* failure) {
  zlib_filefunc64_def functions;
  fill_fopen64_filefunc(&functions);
  functions.zopen64_file = OpenRegular;
  functions.opaque = failure;
  return unzOpen2_64(path.c_str(), &functions);
}

}  // namespace Pack
}  // namespace ORN
