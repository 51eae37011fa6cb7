/*
 * Compresses a signal into Vorbis packets and gathers them as Ogg pages in three groups: the first
 * page, the other header pages, and the data pages with their times. The order is fixed: headers,
 * then sound in portions, then an end mark, with the finished packets drained after each step. The
 * end mark closes the encoder's state, so each encoder object serves one Encode call.
 */
#include "tools/assetgen/VorbisWriter.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace ORN {
namespace AssetGen {
namespace {

constexpr long kBlockFrames = 1024;

// Copies the bytes because an ogg_page only points into the stream's buffers, which later calls on
// the stream reuse.
std::string PageBytes(const ogg_page& page) {
  std::string bytes(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
  return bytes;
}

// The encoder's state, released in the right order on every way out.
class CVorbisEncoder {
 public:
  CVorbisEncoder(const SSignal& signal, float quality, int serial) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, signal.channels, signal.sampleRate, quality) != 0) {
      // The destructor does not run when a constructor throws, so info_ is released by hand here.
      vorbis_info_clear(&info_);
      throw std::runtime_error("Vorbis encoder refused the sound format");
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, serial);
  }
  // Releases in reverse order of setup, as the block refers to the DSP state and that refers to
  // info_.
  ~CVorbisEncoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  CVorbisEncoder(const CVorbisEncoder&) = delete;
  CVorbisEncoder& operator=(const CVorbisEncoder&) = delete;

  SOggStreamPages Encode(const SSignal& signal) {
    SOggStreamPages pages;
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    ogg_page page;
    // Flushed alone, because Ogg Vorbis requires the identification header to have the first page
    // to itself.
    ogg_stream_packetin(&stream_, &identification);
    while (ogg_stream_flush(&stream_, &page) != 0) pages.firstPage += PageBytes(page);
    ogg_stream_packetin(&stream_, &comments);
    // The flush that follows ends the header pages here, so sound data starts on a fresh page.
    ogg_stream_packetin(&stream_, &codebooks);
    while (ogg_stream_flush(&stream_, &page) != 0) pages.headerPages += PageBytes(page);

    const auto frames = static_cast<long>(signal.Frames());
    // 2500 frames go in as 1024, 1024 and 452. An empty signal skips the loop and still gets its
    // end mark.
    for (long done = 0; done < frames;) {
      const long count = std::min(kBlockFrames, frames - done);
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
      for (long i = 0; i < count; ++i) {
        for (int c = 0; c < signal.channels; ++c) {
          // Samples are interleaved in the signal but the encoder wants one array per channel: in
          // stereo, frame 3 of channel 1 is samples[7].
          buffer[c][i] = signal.samples[static_cast<std::size_t>((done + i) * signal.channels + c)];
        }
      }
      vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
      done += count;
      Drain(pages, false);
    }
    vorbis_analysis_wrote(&dsp_, 0);  // end of the sound
    Drain(pages, true);
    return pages;
  }

 private:
  // Moves every finished block through analysis and bitrate management into the Ogg stream. A call
  // may yield nothing, as the encoder holds sound back until it has enough for a block. Only full
  // pages are taken until last is true; then the partly filled one is forced out too.
  void Drain(SOggStreamPages& pages, bool last) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page) != 0) Keep(pages, page);
      }
    }
    if (last) {
      while (ogg_stream_flush(&stream_, &page) != 0) Keep(pages, page);
    }
  }

  void Keep(SOggStreamPages& pages, const ogg_page& page) {
    const ogg_int64_t granule = ogg_page_granulepos(&page);
    // A page on which no packet ends has granule position -1; it keeps the time of the page before
    // it.
    if (granule >= 0) time_ = vorbis_granule_time(&dsp_, granule);
    pages.dataPages.push_back(SOggPage{PageBytes(page), time_});
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  double time_ = 0.0;
};

}  // namespace

SOggStreamPages EncodeVorbisPages(const SSignal& signal, float quality, int serial) {
  // The Vorbis header stores the channel count in one byte.
  if (signal.channels < 1 || signal.channels > 255) throw std::invalid_argument("Vorbis sounds have 1 to 255 channels");
  CVorbisEncoder encoder(signal, quality, serial);
  return encoder.Encode(signal);
}

std::string EncodeOggVorbis(const SSignal& signal, float quality, int serial) {
  return MultiplexOgg({EncodeVorbisPages(signal, quality, serial)});
}

}  // namespace AssetGen
}  // namespace ORN
