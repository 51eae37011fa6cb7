#pragma once
// Reads an Ogg Theora clip from a data source on the calling thread: finds the Theora
// stream (and a Vorbis stream beside it) and parses their headers, counts the frames from
// the last Theora page, takes the video packets in order, numbered by their frame in the
// clip, decodes them, and seeks to a frame through the keyframe before it. Bad data gives
// a refused packet, the end of the clip or a failed open, never more.

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "System/Video/OggPageReader.h"
#include "System/Video/TheoraAudioSink.h"
#include "System/Video/TheoraDataSource.h"
#include "System/Video/TheoraPictureConverter.h"

class VorbisTrack;

struct TheoraClipInfo {
  TheoraPictureRegion region;  // the coded frame and the picture inside it
  int fpsNumerator = 0;
  int fpsDenominator = 1;
  double fps = 0.0;
  th_pixel_fmt pixelFormat = TH_PF_420;
  std::int64_t frameCount = 0;  // from the last Theora page's granule position
  double duration = 0.0;        // frame count / fps
  bool hasAudio = false;
  int audioChannels = 0;
  int audioRate = 0;
};

class TheoraClipReader {
 public:
  enum class EPacket {
    Frame,      // a new picture
    Duplicate,  // the same picture as the frame before
    Refused,    // the decoder could not use the packet; the picture is unchanged
    End,        // no video packet is left
  };

  // The source is not owned and must outlive the reader.
  explicit TheoraClipReader(TheoraDataSource& source);
  ~TheoraClipReader();
  TheoraClipReader(const TheoraClipReader&) = delete;
  TheoraClipReader& operator=(const TheoraClipReader&) = delete;

  // Decoded sound goes to the sink (null: none is decoded). Set before Open to hear the
  // clip from its start.
  void SetAudioSink(TheoraAudioSink* sink) { sink_ = sink; }
  // Parses the headers and counts the frames, then stands before the first frame. False,
  // with the reason, when the source holds no usable Theora stream, its sound names a
  // sample rate no real stream has, or its last page names more frames than the file can
  // hold.
  bool Open(std::string* error);
  const TheoraClipInfo& Info() const { return info_; }
  // Whether a Theora stream was found at all (its headers may still have been bad).
  bool HasTheoraStream() const { return theoraFound_; }

  // Decodes the next video packet; `frame` receives its number in the clip.
  EPacket DecodeNext(std::int64_t* frame);
  // The picture of the last decoded packet; false before any.
  bool Picture(th_ycbcr_buffer planes);
  // Makes the frame the next one DecodeNext gives: reading goes back to the keyframe
  // before it and the packets in between are decoded without output. False when the clip
  // has no such frame (reading then stands at its end).
  bool SeekToFrame(std::int64_t frame);

 private:
  struct SPacket {
    std::vector<unsigned char> bytes;
    std::int64_t frame = 0;
    bool keyframe = false;
  };
  struct SPageMark {
    std::uint64_t offset = 0;
    std::int64_t frame = -1;
    std::int64_t granule = -1;
  };

  bool ParseHeaders(std::string* error);
  bool ReadHeaderPages(std::string* error);
  bool ProbeTheora(ogg_packet* packet);
  bool CheckHeaders(std::string* error);
  bool CheckSound(std::string* error);
  void BeginStream(ogg_page* page);
  bool CountFrames(std::string* error);
  void Rewind(double audioTime);
  bool FindFrame(std::int64_t frame, double time);
  bool ReadPage();
  void Route(ogg_page* page);
  void TakeTheoraPackets(std::int64_t granule);
  bool NextPacket(SPacket* packet);
  int Decode(const SPacket& packet);
  bool FindPageBefore(std::int64_t frame, SPageMark* mark);
  bool FirstMarkFrom(std::uint64_t from, std::uint64_t limit, SPageMark* mark);
  bool IsTheoraPage(const ogg_page& page) const;
  // A Theora page whose granule position names a frame.
  bool IsTheoraMark(const ogg_page& page) const;
  std::int64_t FrameOf(std::int64_t granule) const;
  std::int64_t KeyframeOf(std::int64_t granule) const;

  OggPageReader pages_;
  std::int64_t frameLimit_;   // frame numbers from granule positions lie below this
  std::int64_t sampleLimit_;  // and sample positions at or below this
  TheoraAudioSink* sink_ = nullptr;
  TheoraClipInfo info_;
  th_info header_;
  th_comment comment_;
  th_setup_info* setup_ = nullptr;
  th_dec_ctx* decoder_ = nullptr;
  ogg_stream_state theora_{};
  bool theoraFound_ = false;
  int theoraSerial_ = 0;
  std::unique_ptr<VorbisTrack> vorbis_;
  std::string soundRefusal_;     // why the sound's headers were refused; empty when they were not
  std::deque<SPacket> packets_;  // taken from the stream, not decoded yet
  std::int64_t lastFrame_ = -1;  // the number of the last packet taken from the stream
  bool renumber_ = false;        // after a jump the next page's granule position sets the count
  bool decoded_ = false;
  bool quiet_ = false;           // sound read meanwhile is not delivered
};
