// The generated clips are Ogg Theora that libtheora decodes: headers first, 4:2:0
// frames of the expected size, the expected number of frames, and, for the harbour
// clip, a Vorbis sound track that libvorbis decodes.

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <map>
#include <memory>

#include "tests/AssetGen/GeneratedAssets.h"

namespace ORN {
namespace Test {
namespace {

struct SClipExpectation {
  unsigned width;
  unsigned height;
  int frames;
  bool sound;
};

// One logical stream of the file, its pages fed as they come.
struct SStream {
  ogg_stream_state state{};
  std::vector<ogg_packet> pending;
  ~SStream() { ogg_stream_clear(&state); }
};

// Splits an Ogg file into its streams' packets (copied out, as libogg reuses them).
struct SDemuxed {
  std::map<int, std::vector<std::string>> packets;  // by serial number
  std::vector<int> order;                           // serial numbers by first page
  bool beginningPagesFirst = true;                  // no data page before the last first page
};

SDemuxed Demux(const std::string& bytes) {
  SDemuxed out;
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), buffer);
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  std::map<int, std::unique_ptr<SStream>> streams;
  bool dataSeen = false;
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    const int serial = ogg_page_serialno(&page);
    if (ogg_page_bos(&page)) {
      if (dataSeen) out.beginningPagesFirst = false;
      auto stream = std::make_unique<SStream>();
      ogg_stream_init(&stream->state, serial);
      streams[serial] = std::move(stream);
      out.order.push_back(serial);
    } else {
      dataSeen = true;
    }
    SStream& stream = *streams.at(serial);
    ogg_stream_pagein(&stream.state, &page);
    ogg_packet packet;
    while (ogg_stream_packetout(&stream.state, &packet) == 1) {
      out.packets[serial].emplace_back(reinterpret_cast<const char*>(packet.packet), static_cast<std::size_t>(packet.bytes));
    }
  }
  ogg_sync_clear(&sync);
  return out;
}

ogg_packet Packet(std::string& bytes, bool first) {
  ogg_packet p{};
  p.packet = reinterpret_cast<unsigned char*>(bytes.data());
  p.bytes = static_cast<long>(bytes.size());
  p.b_o_s = first ? 1 : 0;
  return p;
}

void CheckTheora(std::vector<std::string> packets, const SClipExpectation& e) {
  th_info info;
  th_comment comment;
  th_setup_info* setup = nullptr;
  th_info_init(&info);
  th_comment_init(&comment);
  std::size_t next = 0;
  for (; next < packets.size(); ++next) {
    ogg_packet p = Packet(packets[next], next == 0);
    const int result = th_decode_headerin(&info, &comment, &setup, &p);
    ASSERT_GE(result, 0) << "header " << next;
    if (result == 0) break;  // the first video packet
  }
  EXPECT_EQ(next, 3u) << "three header packets";
  EXPECT_EQ(info.pic_width, e.width);
  EXPECT_EQ(info.pic_height, e.height);
  EXPECT_EQ(info.pixel_fmt, TH_PF_420);
  EXPECT_EQ(info.fps_numerator, 15u);
  EXPECT_EQ(info.fps_denominator, 1u);
  th_dec_ctx* decoder = th_decode_alloc(&info, setup);
  ASSERT_NE(decoder, nullptr);
  int frames = 0;
  for (; next < packets.size(); ++next) {
    ogg_packet p = Packet(packets[next], false);
    ogg_int64_t granule = 0;
    const int result = th_decode_packetin(decoder, &p, &granule);
    ASSERT_TRUE(result == 0 || result == TH_DUPFRAME) << "frame " << frames;
    if (frames < 3) {
      th_ycbcr_buffer planes;
      ASSERT_EQ(th_decode_ycbcr_out(decoder, planes), 0);
      EXPECT_EQ(static_cast<unsigned>(planes[0].width), info.frame_width);
      EXPECT_EQ(static_cast<unsigned>(planes[0].height), info.frame_height);
      EXPECT_EQ(planes[1].width, planes[0].width / 2);
      EXPECT_EQ(planes[1].height, planes[0].height / 2);
      EXPECT_GE(info.frame_width, e.width);
      EXPECT_LT(info.frame_width, e.width + 16);
    }
    ++frames;
  }
  EXPECT_EQ(frames, e.frames);
  th_decode_free(decoder);
  th_setup_free(setup);
  th_comment_clear(&comment);
  th_info_clear(&info);
}

void CheckVorbis(std::vector<std::string> packets, double seconds) {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_info_init(&info);
  vorbis_comment_init(&comment);
  ASSERT_GE(packets.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    ogg_packet p = Packet(packets[i], i == 0);
    ASSERT_EQ(vorbis_synthesis_headerin(&info, &comment, &p), 0) << "header " << i;
  }
  vorbis_dsp_state dsp;
  vorbis_block block;
  ASSERT_EQ(vorbis_synthesis_init(&dsp, &info), 0);
  vorbis_block_init(&dsp, &block);
  long samples = 0;
  for (std::size_t i = 3; i < packets.size(); ++i) {
    ogg_packet p = Packet(packets[i], false);
    if (vorbis_synthesis(&block, &p) == 0) vorbis_synthesis_blockin(&dsp, &block);
    float** pcm = nullptr;
    int n = 0;
    while ((n = vorbis_synthesis_pcmout(&dsp, &pcm)) > 0) {
      samples += n;
      vorbis_synthesis_read(&dsp, n);
    }
  }
  // Without granule positions the decoder also returns the encoder's padding.
  EXPECT_GE(samples, static_cast<long>(seconds * info.rate));
  EXPECT_LT(samples, static_cast<long>((seconds + 0.1) * info.rate));
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
}

TEST(GeneratedVideoTest, ClipsDecodeWithTheirSizeFramesAndSound) {
  const std::map<std::string, SClipExpectation> expected = {
      {"Video/harbour_intro.ogv", {320, 240, 30, true}},
      {"Video/sparkle_alpha.ogv", {256, 128, 15, false}},
  };
  const CGeneratedAssets assets([](const AssetGen::SAssetEntry& e) { return EndsWith(e.path, ".ogv"); });
  ASSERT_EQ(assets.Files().size(), expected.size());
  for (const std::string& path : assets.Files()) {
    SCOPED_TRACE(path);
    const SClipExpectation& e = expected.at(path);
    SDemuxed file = Demux(assets.Read(path));
    EXPECT_TRUE(file.beginningPagesFirst);
    ASSERT_EQ(file.order.size(), e.sound ? 2u : 1u);
    // The video stream comes first: a reader that takes the first Theora stream it
    // meets among the first pages finds it at once.
    CheckTheora(file.packets[file.order[0]], e);
    if (e.sound) CheckVorbis(file.packets[file.order[1]], 2.0);
  }
}

}  // namespace
}  // namespace Test
}  // namespace ORN
