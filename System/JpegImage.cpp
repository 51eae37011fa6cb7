// JPEG pictures through TurboJPEG.

#include <turbojpeg.h>

#include <climits>
#include <memory>

#include "System/ImageKinds.h"

namespace ORN {
namespace System {
namespace ImageKinds {
namespace {

struct HandleDestroy {
  void operator()(void* handle) const { tjDestroy(handle); }
};


// The pixel layout whose bytes in memory make ARGB words on this machine.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr int kArgbWords = TJPF_BGRA;
#else
constexpr int kArgbWords = TJPF_ARGB;
#endif

}  // namespace

bool IsJpeg(const unsigned char* bytes, std::size_t size) {
  return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool DecodeJpeg(const unsigned char* bytes, std::size_t size, Image& image, std::string& error) {
  // A decompressor of its own for each picture: one that has failed is not to be trusted
  // with the next.
  const std::unique_ptr<void, HandleDestroy> handle(tjInitDecompress());
  tjhandle jpeg = handle.get();
  if (!jpeg) return Refuse(error, "JPEG", "the decoder cannot start");
  if (size > ULONG_MAX) return Refuse(error, "JPEG", "the file is too large");
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colourSpace = 0;
  if (tjDecompressHeader3(jpeg, bytes, static_cast<unsigned long>(size), &width, &height, &subsampling,
                          &colourSpace) != 0) {
    return Refuse(error, "JPEG", tjGetErrorStr2(jpeg));
  }
  if (!CheckImageSize(width, height, error)) return Refuse(error, "JPEG", error);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  image.argb.resize(count);
  // The alpha comes out opaque. A warning (a file cut short, a damaged stream) counts as a failure, and a progressive
  // file may not take endless scans.
  const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
  if (tjDecompress2(jpeg, bytes, static_cast<unsigned long>(size), reinterpret_cast<unsigned char*>(image.argb.data()),
                    width, width * 4, height, kArgbWords, flags) != 0) {
    image.argb.clear();
    return Refuse(error, "JPEG", tjGetErrorStr2(jpeg));
  }
  return Decoded(image, width, height);
}

}  // namespace ImageKinds
}  // namespace System
}  // namespace ORN
