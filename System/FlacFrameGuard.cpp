#include "System/FlacFrameGuard.h"

#include <FLAC/stream_decoder.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace ORN {
namespace {

using InitStream = decltype(&FLAC__stream_decoder_init_stream);
using DeleteDecoder = decltype(&FLAC__stream_decoder_delete);

// The decoder's own functions, found after this program's definitions.
template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The write callback each decoder was started with, by decoder. Never destroyed: the
// library's decoders may outlive the program's statics.
struct SWrites {
  std::mutex lock;
  std::unordered_map<const FLAC__StreamDecoder*, FLAC__StreamDecoderWriteCallback> byDecoder;
};

SWrites& Writes() {
  static SWrites* writes = new SWrites;
  return *writes;
}

std::atomic<bool> guarded{false};

bool IsDecodedSampleSize(unsigned bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

FLAC__StreamDecoderWriteStatus GuardedWrite(const FLAC__StreamDecoder* decoder, const FLAC__Frame* frame,
                                            const FLAC__int32* const buffer[], void* client) {
  FLAC__StreamDecoderWriteCallback write = nullptr;
  {
    SWrites& writes = Writes();
    std::lock_guard<std::mutex> hold(writes.lock);
    const auto found = writes.byDecoder.find(decoder);
    if (found != writes.byDecoder.end()) write = found->second;
  }
  if (!write) return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  // Left out, the decoder goes on to the next frame (ending the decoding instead would
  // leave the library's reader asking for frames forever).
  if (!IsDecodedSampleSize(frame->header.bits_per_sample)) return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
  return write(decoder, frame, buffer, client);
}

}  // namespace

bool FlacDecodersGuarded() { return guarded.load(); }

}  // namespace ORN

// The library's calls reach these first. Their names and signatures are the decoder's.
extern "C" FLAC__StreamDecoderInitStatus FLAC__stream_decoder_init_stream(
    FLAC__StreamDecoder* decoder, FLAC__StreamDecoderReadCallback read, FLAC__StreamDecoderSeekCallback seek,
    FLAC__StreamDecoderTellCallback tell, FLAC__StreamDecoderLengthCallback length, FLAC__StreamDecoderEofCallback eof,
    FLAC__StreamDecoderWriteCallback write, FLAC__StreamDecoderMetadataCallback metadata,
    FLAC__StreamDecoderErrorCallback error, void* client) {
  static const auto next = ORN::Next<ORN::InitStream>("FLAC__stream_decoder_init_stream");
  if (!next) return FLAC__STREAM_DECODER_INIT_STATUS_ERROR_OPENING_FILE;
  if (write) {
    ORN::SWrites& writes = ORN::Writes();
    std::lock_guard<std::mutex> hold(writes.lock);
    writes.byDecoder[decoder] = write;
  }
  ORN::guarded.store(true);
  return next(decoder, read, seek, tell, length, eof, write ? &ORN::GuardedWrite : nullptr, metadata, error, client);
}

extern "C" void FLAC__stream_decoder_delete(FLAC__StreamDecoder* decoder) {
  static const auto next = ORN::Next<ORN::DeleteDecoder>("FLAC__stream_decoder_delete");
  {
    ORN::SWrites& writes = ORN::Writes();
    std::lock_guard<std::mutex> hold(writes.lock);
    writes.byDecoder.erase(decoder);
  }
  if (next) next(decoder);
}
