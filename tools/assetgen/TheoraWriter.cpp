/*
 * Encodes drawn frames as Theora video in Ogg pages and joins them with an optional Vorbis sound
 * track. There are two ways in: one draws RGB pictures, which CFramePlanes converts to 4:2:0, and
 * the other draws straight into Y'CbCr planes with a free choice of chroma layout and page cuts.
 * Both check the format, then run CTheoraEncoder, which asks for one frame at a time and collects
 * the finished pages with their times. WithSound turns those pages into the bytes of a file.
 */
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

// Streams that share an Ogg file are told apart by serial number, so these two must differ.
constexpr int kVideoSerial = 0x4F524E10;
constexpr int kSoundSerial = 0x4F524E11;

// Header and body lie in separate buffers owned by libogg, which later calls on the stream may
// reuse, so both are copied out at once.
std::string PageBytes(const ogg_page& page) {
  std::string bytes(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
  return bytes;
}

// Rounds first and limits afterwards, so 260.4 becomes 255 instead of wrapping round to 4.
std::uint8_t Clamp8(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Y'CbCr planes of one coded frame (studio swing, ITU-R BT.601), chroma halved both ways.
class CFramePlanes {
 public:
  // Each chroma plane has a quarter of the luma samples, which needs an even width and height;
  // EncodeTheoraPages passes multiples of 16.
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
      // Coordinates past the right or bottom edge fall back to the last column or row, and that is
      // what fills the padding.
      x = std::min(x, picture.Width() - 1);
      y = std::min(y, picture.Height() - 1);
      return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width()) +
                   static_cast<std::size_t>(x)) * 3];
    };
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const std::uint8_t* p = at(x, y);
        // The weights map black to 16 and white to 235: 16 + 0.859 * 255 is 235.05.
        luma_[static_cast<std::size_t>(y * width_ + x)] = Clamp8(16.0f + 0.257f * p[0] + 0.504f * p[1] + 0.098f * p[2]);
      }
    }
    const int cw = width_ / 2;
    for (int y = 0; y < height_ / 2; ++y) {
      for (int x = 0; x < cw; ++x) {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        for (int k = 0; k < 4; ++k) {
          // k walks the 2 by 2 block that shares one chroma sample: its low bit picks the column,
          // its high bit the row.
          const std::uint8_t* p = at(x * 2 + (k & 1), y * 2 + (k >> 1));
          r += p[0];
          g += p[1];
          b += p[2];
        }
        r *= 0.25f;
        g *= 0.25f;
        b *= 0.25f;
        // The weights of each row sum to 0, so grey always gives 128; full red gives 128 + 0.439 *
        // 255 = 239.9, so cr is 240.
        cb_[static_cast<std::size_t>(y * cw + x)] = Clamp8(128.0f - 0.148f * r - 0.291f * g + 0.439f * b);
        cr_[static_cast<std::size_t>(y * cw + x)] = Clamp8(128.0f + 0.439f * r - 0.368f * g - 0.071f * b);
      }
    }
  }

  // Hands out pointers into this object's planes, not copies, so the object must outlive the
  // buffer's use and the next Fill changes what the buffer shows. The order is Y', Cb, Cr, and the
  // rows have no gaps, so the stride equals the width.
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

// Hands the encoder the planes of frame number n.
using PlaneSource = std::function<void(int frame, th_ycbcr_buffer buffer)>;

// With no default case, a compiler can warn when a layout is added and not handled here; k420
// leaves the switch for the final return.
th_pixel_fmt PixelFormat(EChromaLayout chroma) {
  switch (chroma) {
    case EChromaLayout::k422:
      return TH_PF_422;
    case EChromaLayout::k444:
      return TH_PF_444;
    case EChromaLayout::k420:
      break;
  }
  return TH_PF_420;
}

// Owns one libtheora encoder and the Ogg stream that its packets go into. An object serves a
// single Encode call, since the headers come out once and the last frame ends the stream. Copying
// is ruled out because two owners would free the same handles.
class CTheoraEncoder {
 public:
  CTheoraEncoder(const SYuvClipFormat& format, int serial) {
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>(format.frameWidth);
    info.frame_height = static_cast<ogg_uint32_t>(format.frameHeight);
    info.pic_width = static_cast<ogg_uint32_t>(format.pictureWidth);
    info.pic_height = static_cast<ogg_uint32_t>(format.pictureHeight);
    info.pic_x = static_cast<ogg_uint32_t>(format.pictureX);
    info.pic_y = static_cast<ogg_uint32_t>(format.pictureY);
    info.fps_numerator = static_cast<ogg_uint32_t>(format.fpsNumerator);
    info.fps_denominator = static_cast<ogg_uint32_t>(format.fpsDenominator);
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = PixelFormat(format.chroma);
    // A bitrate of 0 makes the encoder work to the quality setting instead.
    info.target_bitrate = 0;
    info.quality = format.quality;
    // Leaves six low bits of the granule position to count frames since the last keyframe, so
    // keyframes can be at most 64 frames apart.
    info.keyframe_granule_shift = 6;
    encoder_ = th_encode_alloc(&info);
    th_info_clear(&info);
    // The destructor does not run when a constructor throws. That loses nothing here: the info is
    // already cleared, and the comment and stream are set up only after this check.
    if (encoder_ == nullptr) throw std::runtime_error("Theora encoder refused the video format");
    // An interval of 0 leaves the encoder's own setting in place.
    if (format.keyframeInterval > 0) {
      ogg_uint32_t interval = static_cast<ogg_uint32_t>(format.keyframeInterval);
      th_encode_ctl(encoder_, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &interval, sizeof(interval));
    }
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

  // pageFrames > 0: every page is flushed after that many frames. repeatEvery > 0: every
  // that many frames, one is followed by a duplicate.
  SOggStreamPages Encode(int frameCount, const PlaneSource& planes, int pageFrames = 0, int repeatEvery = 0) {
    // Headers come first, then each frame is fetched, encoded and paged in order. A refused frame
    // throws, and the pages collected so far are dropped.
    SOggStreamPages pages;
    ogg_packet packet;
    ogg_page page;
    bool first = true;
    while (th_encode_flushheader(encoder_, &comment_, &packet) > 0) {
      ogg_stream_packetin(&stream_, &packet);
      // The first header packet gets a page to itself, as Ogg requires of a stream's opening page,
      // and it is kept apart from the other headers.
      if (first) {
        while (ogg_stream_flush(&stream_, &page) != 0) pages.firstPage += PageBytes(page);
        first = false;
      }
    }
    while (ogg_stream_flush(&stream_, &page) != 0) pages.headerPages += PageBytes(page);

    for (int n = 0; n < frameCount; ++n) {
      th_ycbcr_buffer buffer;
      planes(n, buffer);
      // The request must come before the frame is handed in and holds for that frame only. With
      // repeatEvery 5 the frames n = 4 and n = 9 are doubled, so 10 drawn frames play as 12.
      if (repeatEvery > 0 && (n + 1) % repeatEvery == 0) {
        int duplicates = 1;
        th_encode_ctl(encoder_, TH_ENCCTL_SET_DUP_COUNT, &duplicates, sizeof(duplicates));
      }
      if (th_encode_ycbcr_in(encoder_, buffer) != 0) throw std::runtime_error("Theora encoder refused a frame");
      // The encoder marks the end of the stream on the final packet only if it is told here that
      // no more frames follow.
      const int last = n + 1 == frameCount ? 1 : 0;
      // A single frame may give several packets, as a doubled one does, so the loop runs until
      // none is left.
      while (th_encode_packetout(encoder_, last, &packet) > 0) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page) != 0) Keep(pages, page);
      }
      // Pageout above releases a page only when libogg finds it full enough; flushing forces out
      // what is waiting. With pageFrames 8, a page ends after frames 8, 16 and so on, besides
      // those that filled up earlier.
      if (pageFrames > 0 && (n + 1) % pageFrames == 0) {
        while (ogg_stream_flush(&stream_, &page) != 0) Keep(pages, page);
      }
    }
    while (ogg_stream_flush(&stream_, &page) != 0) Keep(pages, page);
    return pages;
  }

 private:
  void Keep(SOggStreamPages& pages, const ogg_page& page) {
    const ogg_int64_t granule = ogg_page_granulepos(&page);
    // The granule position is -1 when no packet ends on the page, as in the middle of a large
    // frame; such a page keeps the time of the one before it.
    if (granule >= 0) time_ = th_granule_time(encoder_, granule);
    pages.dataPages.push_back(SOggPage{PageBytes(page), time_});
  }

  th_enc_ctx* encoder_ = nullptr;
  th_comment comment_;
  ogg_stream_state stream_;
  double time_ = 0.0;
};

SOggStreamPages EncodeYuvPages(const SYuvClipFormat& format, const YuvFrameDrawer& draw, int serial) {
  // Theora codes blocks of 16 by 16, so the frame must be a multiple of that each way, and the
  // picture must lie wholly inside it.
  if (format.frameWidth <= 0 || format.frameHeight <= 0 || format.frameWidth % 16 != 0 ||
      format.frameHeight % 16 != 0 || format.pictureX < 0 || format.pictureY < 0 || format.pictureWidth <= 0 ||
      format.pictureHeight <= 0 || format.pictureX + format.pictureWidth > format.frameWidth ||
      format.pictureY + format.pictureHeight > format.frameHeight || format.fpsNumerator <= 0 ||
      format.fpsDenominator <= 0 || format.frameCount <= 0) {
    throw std::invalid_argument("unsupported video format");
  }
  CTheoraEncoder encoder(format, serial);
  SYuvPlanes planes(format.frameWidth, format.frameHeight, format.chroma);
  return encoder.Encode(format.frameCount, [&](int n, th_ycbcr_buffer buffer) {
    // The same planes serve every frame, so they are reset first; luma 16 with chroma 128 is black
    // in studio range. The drawer then adds to a blank frame, not to the previous one.
    planes.Fill(16, 128, 128);
    draw(n, planes);
    buffer[0] = th_img_plane{planes.width, planes.height, planes.width, planes.y.data()};
    buffer[1] = th_img_plane{planes.chromaWidth, planes.chromaHeight, planes.chromaWidth, planes.cb.data()};
    buffer[2] = th_img_plane{planes.chromaWidth, planes.chromaHeight, planes.chromaWidth, planes.cr.data()};
  }, format.pageFrames, format.repeatEvery);
}

// The video's pages as a file, with the sound's interleaved when there is one.
std::string WithSound(SOggStreamPages video, const SSignal* sound, float soundQuality) {
  std::vector<SOggStreamPages> streams;
  streams.push_back(std::move(video));
  // Without sound, the file holds the video stream alone.
  if (sound != nullptr) streams.push_back(EncodeVorbisPages(*sound, soundQuality, kSoundSerial));
  return MultiplexOgg(streams);
}

}  // namespace

SOggStreamPages EncodeTheoraPages(const SVideoFormat& format, const FrameDrawer& draw, int serial) {
  // Even sizes are required because one chroma sample covers two pixels each way.
  if (format.width <= 0 || format.height <= 0 || format.width % 2 != 0 || format.height % 2 != 0 ||
      format.framesPerSecond <= 0 || format.frameCount <= 0) {
    throw std::invalid_argument("unsupported video format");
  }
  // The picture from the coded frame's top-left corner, 4:2:0, the encoder's own keyframes.
  SYuvClipFormat coded;
  // Rounds up to the next multiple of 16: 854 becomes 864, while 1024 stays. The true size goes
  // into pictureWidth and pictureHeight, so players crop the padding.
  coded.frameWidth = (format.width + 15) & ~15;
  coded.frameHeight = (format.height + 15) & ~15;
  coded.pictureWidth = format.width;
  coded.pictureHeight = format.height;
  coded.fpsNumerator = format.framesPerSecond;
  coded.frameCount = format.frameCount;
  coded.quality = format.quality;
  coded.keyframeInterval = 0;
  CTheoraEncoder encoder(coded, serial);

  // Lives outside the callback because the encoder reads the planes through pointers after the
  // callback has returned. Its chroma is always 4:2:0, so coded.chroma must stay so too.
  CFramePlanes planes(coded.frameWidth, coded.frameHeight);
  return encoder.Encode(format.frameCount, [&](int n, th_ycbcr_buffer buffer) {
    // Each frame gets a new picture, so the drawer must paint the whole scene for frame n and
    // cannot build on the frame before.
    CImage picture(format.width, format.height);
    CCanvas canvas(picture);
    draw(n, canvas);
    planes.Fill(picture);
    planes.Describe(buffer);
  });
}

std::string EncodeOggTheora(const SVideoFormat& format, const FrameDrawer& draw, const SSignal* sound,
                            float soundQuality) {
  return WithSound(EncodeTheoraPages(format, draw, kVideoSerial), sound, soundQuality);
}

// A 64 by 48 frame has chroma planes of 64 by 48 in 4:4:4, 32 by 48 in 4:2:2 and 32 by 24 in
// 4:2:0. The sizes of cb and cr are taken from members, so those must be declared before them.
SYuvPlanes::SYuvPlanes(int frameWidth, int frameHeight, EChromaLayout chroma)
    : width(frameWidth),
      height(frameHeight),
      chromaWidth(chroma == EChromaLayout::k444 ? frameWidth : frameWidth / 2),
      chromaHeight(chroma == EChromaLayout::k420 ? frameHeight / 2 : frameHeight),
      y(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight)),
      cb(static_cast<std::size_t>(chromaWidth) * static_cast<std::size_t>(chromaHeight)),
      cr(cb.size()) {}

void SYuvPlanes::Fill(int x, int y0, int w, int h, std::uint8_t luma, std::uint8_t blue, std::uint8_t red) {
  // The far edges are worked out before x and y0 are clamped, or a rectangle that starts off the
  // frame would keep its full width: x = -4 with w = 10 ends at 6 and fills columns 0 to 5.
  const int x1 = std::min(x + w, width);
  const int y1 = std::min(y0 + h, height);
  x = std::max(x, 0);
  y0 = std::max(y0, 0);
  for (int row = y0; row < y1; ++row) {
    std::fill(y.begin() + row * width + x, y.begin() + row * width + x1, luma);
  }
  // Chroma sample (i, j) covers the luma pixels it is halved from.
  const int sx = width / chromaWidth;
  const int sy = height / chromaHeight;
  for (int row = y0 / sy; row < (y1 + sy - 1) / sy; ++row) {
    // Start rounds down and end rounds up, so a partly covered chroma sample is coloured too. With
    // sx = 2, luma columns 3 and 4 set chroma columns 1 and 2, which also tint luma columns 2 and
    // 5.
    for (int column = x / sx; column < (x1 + sx - 1) / sx; ++column) {
      cb[static_cast<std::size_t>(row * chromaWidth + column)] = blue;
      cr[static_cast<std::size_t>(row * chromaWidth + column)] = red;
    }
  }
}

// Takes the same route to a file as EncodeOggTheora, but the drawer writes the coded samples
// itself, so no colour conversion alters them before encoding.
std::string EncodeOggTheoraYuv(const SYuvClipFormat& format, const YuvFrameDrawer& draw, const SSignal* sound,
                               float soundQuality) {
  return WithSound(EncodeYuvPages(format, draw, kVideoSerial), sound, soundQuality);
}

}  // namespace AssetGen
}  // namespace ORN
