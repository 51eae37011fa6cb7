#include "tools/assetgen/TheoraWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tools/assetgen/VorbisWriter.h"

namespace ORN {
namespace AssetGen {
namespace {

constexpr int kVideoSerial = 0x4F524E10;
constexpr int kSoundSerial = 0x4F524E11;

std::string PageBytes(const ogg_page& page) {
  std::string bytes(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
  return bytes;
}

std::uint8_t Clamp8(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Y'CbCr planes of one coded frame (studio swing, ITU-R BT.601), chroma halved both ways.
class CFramePlanes {
 public:
  CFramePlanes(int codedWidth, int codedHeight)
      : width_(codedWidth),
        height_(codedHeight),
        luma_(static_cast<std::size_t>(codedWidth) * static_cast<std::size_t>(codedHeight)),
        cb_(luma_.size() / 4),
        cr_(luma_.size() / 4) {}

  // The picture fills the frame from its top-left corner; the padding repeats its edges.
  void Fill(const CImage& picture) {
    const std::vector<std::uint8_t> rgb = picture.ToRgb8(SColor{0.0f, 0.0f, 0.0f, 1.0f});
    const auto at = [&](int x, int y) {
      x = std::min(x, picture.Width() - 1);
      y = std::min(y, picture.Height() - 1);
      return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width()) +
                   static_cast<std::size_t>(x)) * 3];
    };
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const std::uint8_t* p = at(x, y);
        luma_[static_cast<std::size_t>(y * width_ + x)] = Clamp8(16.0f + 0.257f * p[0] + 0.504f * p[1] + 0.098f * p[2]);
      }
    }
    const int cw = width_ / 2;
    for (int y = 0; y < height_ / 2; ++y) {
      for (int x = 0; x < cw; ++x) {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        for (int k = 0; k < 4; ++k) {
          const std::uint8_t* p = at(x * 2 + (k & 1), y * 2 + (k >> 1));
          r += p[0];
          g += p[1];
          b += p[2];
        }
        r *= 0.25f;
        g *= 0.25f;
        b *= 0.25f;
        cb_[static_cast<std::size_t>(y * cw + x)] = Clamp8(128.0f - 0.148f * r - 0.291f * g + 0.439f * b);
        cr_[static_cast<std::size_t>(y * cw + x)] = Clamp8(128.0f + 0.439f * r - 0.368f * g - 0.071f * b);
      }
    }
  }

  void Describe(th_ycbcr_buffer buffer) {
    buffer[0] = th_img_plane{width_, height_, width_, luma_.data()};
    buffer[1] = th_img_plane{width_ / 2, height_ / 2, width_ / 2, cb_.data()};
    buffer[2] = th_img_plane{width_ / 2, height_ / 2, width_ / 2, cr_.data()};
  }

 private:
  int width_;
  int height_;
  std::vector<unsigned char> luma_;
  std::vector<unsigned char> cb_;
  std::vector<unsigned char> cr_;
};

class CTheoraEncoder {
 public:
  CTheoraEncoder(const SVideoFormat& format, int serial) {
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>((format.width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((format.height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(format.width);
    info.pic_height = static_cast<ogg_uint32_t>(format.height);
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = static_cast<ogg_uint32_t>(format.framesPerSecond);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.target_bitrate = 0;
    info.quality = format.quality;
    info.keyframe_granule_shift = 6;
    encoder_ = th_encode_alloc(&info);
    th_info_clear(&info);
    if (encoder_ == nullptr) throw std::runtime_error("Theora encoder refused the video format");
    th_comment_init(&comment_);
    ogg_stream_init(&stream_, serial);
  }
  ~CTheoraEncoder() {
    ogg_stream_clear(&stream_);
    th_comment_clear(&comment_);
    th_encode_free(encoder_);
  }
  CTheoraEncoder(const CTheoraEncoder&) = delete;
  CTheoraEncoder& operator=(const CTheoraEncoder&) = delete;

  SOggStreamPages Encode(const SVideoFormat& format, const FrameDrawer& draw) {
    SOggStreamPages pages;
    ogg_packet packet;
    ogg_page page;
    bool first = true;
    while (th_encode_flushheader(encoder_, &comment_, &packet) > 0) {
      ogg_stream_packetin(&stream_, &packet);
      if (first) {
        while (ogg_stream_flush(&stream_, &page) != 0) pages.firstPage += PageBytes(page);
        first = false;
      }
    }
    while (ogg_stream_flush(&stream_, &page) != 0) pages.headerPages += PageBytes(page);

    CFramePlanes planes((format.width + 15) & ~15, (format.height + 15) & ~15);
    for (int n = 0; n < format.frameCount; ++n) {
      CImage picture(format.width, format.height);
      CCanvas canvas(picture);
      draw(n, canvas);
      planes.Fill(picture);
      th_ycbcr_buffer buffer;
      planes.Describe(buffer);
      if (th_encode_ycbcr_in(encoder_, buffer) != 0) throw std::runtime_error("Theora encoder refused a frame");
      const int last = n + 1 == format.frameCount ? 1 : 0;
      while (th_encode_packetout(encoder_, last, &packet) > 0) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page) != 0) Keep(pages, page);
      }
    }
    while (ogg_stream_flush(&stream_, &page) != 0) Keep(pages, page);
    return pages;
  }

 private:
  void Keep(SOggStreamPages& pages, const ogg_page& page) {
    const ogg_int64_t granule = ogg_page_granulepos(&page);
    if (granule >= 0) time_ = th_granule_time(encoder_, granule);
    pages.dataPages.push_back(SOggPage{PageBytes(page), time_});
  }

  th_enc_ctx* encoder_ = nullptr;
  th_comment comment_;
  ogg_stream_state stream_;
  double time_ = 0.0;
};

}  // namespace

SOggStreamPages EncodeTheoraPages(const SVideoFormat& format, const FrameDrawer& draw, int serial) {
  if (format.width <= 0 || format.height <= 0 || format.width % 2 != 0 || format.height % 2 != 0 ||
      format.framesPerSecond <= 0 || format.frameCount <= 0) {
    throw std::invalid_argument("unsupported video format");
  }
  CTheoraEncoder encoder(format, serial);
  return encoder.Encode(format, draw);
}

std::string EncodeOggTheora(const SVideoFormat& format, const FrameDrawer& draw, const SSignal* sound,
                            float soundQuality) {
  std::vector<SOggStreamPages> streams;
  streams.push_back(EncodeTheoraPages(format, draw, kVideoSerial));
  if (sound != nullptr) streams.push_back(EncodeVorbisPages(*sound, soundQuality, kSoundSerial));
  return MultiplexOgg(streams);
}

}  // namespace AssetGen
}  // namespace ORN
