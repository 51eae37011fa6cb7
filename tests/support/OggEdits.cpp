/*
 * Edits Ogg clips held in strings. Pages cuts a copy of the clip into SPage views, SerialOf and
 * DataPages pick those of one stream, and the edit writes through the views straight into the
 * copy. Setting the checksum comes last for a page, since it covers both header and body. No edit
 * changes a length, so the views stay valid. SetOggChecksums works apart from this, on bytes that
 * need not be a whole Ogg file.
 */
#include "tests/support/OggEdits.h"

#include <ogg/ogg.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace ORN {
namespace Test {
namespace {

constexpr std::size_t kHeaderSize = 27;  // before the segment table

// A view of one page that owns nothing: the buffer behind it must not be resized or freed while
// the view is in use.
struct SPage {
  std::uint8_t* header;
  std::size_t headerSize;
  std::uint8_t* body;
  std::size_t bodySize;

  std::int64_t Granule() const {
    std::uint64_t value = 0;
    // The eight bytes at offset 6 are stored low byte first, so the loop takes them from the top
    // down. Eight bytes of FF give -1.
    for (int i = 7; i >= 0; --i) value = (value << 8) | header[6 + i];
    return static_cast<std::int64_t>(value);
  }
  void SetGranule(std::int64_t granule) {
    const auto value = static_cast<std::uint64_t>(granule);
    for (int i = 0; i < 8; ++i) header[6 + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  std::uint32_t Serial() const {
    return header[14] | (std::uint32_t{header[15]} << 8) | (std::uint32_t{header[16]} << 16) |
           (std::uint32_t{header[17]} << 24);
  }
  bool Starts(const char* magic, std::size_t length) const {
    return bodySize >= length && std::memcmp(body, magic, length) == 0;
  }
  void SetChecksum() {
    // libogg computes the checksum over the header and body and stores it in the header, leaving
    // out the old value, so calling this again does no harm.
    ogg_page page{header, static_cast<long>(headerSize), body, static_cast<long>(bodySize)};
    ogg_page_checksum_set(&page);
  }
};

// The whole page that starts at the offset, if there is one.
bool PageAt(std::uint8_t* bytes, std::size_t size, std::size_t at, SPage* page) {
  // The offset must not be past the size, as the subtraction is unsigned. Each later check
  // subtracts only what an earlier one has shown to be there.
  if (size - at < kHeaderSize || std::memcmp(bytes + at, "OggS", 4) != 0) return false;
  const std::size_t segments = bytes[at + 26];
  if (size - at - kHeaderSize < segments) return false;
  std::size_t body = 0;
  // The body length is the sum of the segment table: entries 255 and 10 give a header of 29 bytes
  // and a body of 265.
  for (std::size_t i = 0; i < segments; ++i) body += bytes[at + kHeaderSize + i];
  const std::size_t headerSize = kHeaderSize + segments;
  if (size - at - headerSize < body) return false;
  *page = SPage{bytes + at, headerSize, bytes + at + headerSize, body};
  return true;
}

std::vector<SPage> Pages(std::string& clip) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(clip.data());
  std::vector<SPage> pages;
  SPage page;
  for (std::size_t at = 0; at < clip.size();) {
    // Pages must follow each other without a gap up to the end; stray bytes throw. An empty clip
    // gives no pages.
    if (!PageAt(bytes, clip.size(), at, &page)) throw std::invalid_argument("not a whole Ogg file");
    pages.push_back(page);
    at += page.headerSize + page.bodySize;
  }
  return pages;
}

// Packet type byte and codec name, 7 bytes in all; the comparisons leave out the closing zero.
const char kTheoraMagic[] = "\x80theora";
const char kVorbisMagic[] = "\x01vorbis";

// The serial number of the stream whose first packet starts with the magic.
std::uint32_t SerialOf(const std::vector<SPage>& pages, const char* magic) {
  for (const SPage& page : pages) {
    // Bit 2 of the flags marks the first page of a stream.
    if ((page.header[5] & 2) != 0 && page.Starts(magic, 7)) return page.Serial();
  }
  throw std::invalid_argument("the clip has no such stream");
}

// The stream's data pages: those after its headers that carry a granule position.
std::vector<SPage*> DataPages(std::vector<SPage>& pages, EOggStream stream) {
  const std::uint32_t serial = SerialOf(pages, stream == EOggStream::Theora ? kTheoraMagic : kVorbisMagic);
  std::vector<SPage*> data;
  for (SPage& page : pages) {
    // Header pages carry 0, and pages on which no packet ends carry -1, so both drop out. The
    // pointers lead into the caller's vector, which must not grow afterwards.
    if (page.Serial() == serial && page.Granule() > 0) data.push_back(&page);
  }
  return data;
}

}  // namespace

void SetOggChecksums(std::uint8_t* bytes, std::size_t size) {
  SPage page;
  for (std::size_t at = 0; at < size;) {
    if (PageAt(bytes, size, at, &page)) {
      page.SetChecksum();
      at += page.headerSize + page.bodySize;
    } else {
      // One byte on, not one page, so that a page is found at any offset, even after damaged data.
      ++at;
    }
  }
}

std::string WithPlainTheoraGranules(const std::string& clip) {
  std::string edited = clip;
  // Cut from the copy, not from the clip, because the views are written through.
  std::vector<SPage> pages = Pages(edited);
  const std::uint32_t serial = SerialOf(pages, kTheoraMagic);
  int shift = -1;
  for (SPage& page : pages) {
    if (page.Serial() != serial) continue;
    if (page.Starts(kTheoraMagic, 7) && page.bodySize >= 42) {
      // The identification header: the version's revision, then (bits 9 to 5 of the 16
      // bits at byte 40) the keyframe granule shift.
      if (page.body[9] != 1) throw std::invalid_argument("not a Theora 3.2.1 stream");
      // Bytes 00 C0 make 0x00C0, and shifted right by 5 that is a granule shift of 6. The data
      // pages below need it, so this header has to come before them.
      shift = ((page.body[40] << 8 | page.body[41]) >> 5) & 31;
      page.body[9] = 0;
      // The shift's upper two bits are the lowest of byte 40 and its lower three the highest of
      // byte 41; the masks clear just these.
      page.body[40] &= 0xFC;
      page.body[41] &= 0x1F;
    } else if (page.Granule() > 0) {
      // Version 3.2.1 counts keyframes from 1.
      const std::int64_t granule = page.Granule();
      // Keyframe number plus frames since then, less one: with a shift of 6, granule 4163 is
      // keyframe 65 and 3 frames more, which gives 67.
      page.SetGranule((granule >> shift) + (granule & ((std::int64_t{1} << shift) - 1)) - 1);
    }
    page.SetChecksum();
  }
  return edited;
}

std::string WithFirstPacket(const std::string& clip, EOggStream stream,
                            const std::function<void(std::uint8_t* packet, std::size_t size)>& edit) {
  std::string edited = clip;
  std::vector<SPage> pages = Pages(edited);
  const char* magic = stream == EOggStream::Theora ? kTheoraMagic : kVorbisMagic;
  const std::uint32_t serial = SerialOf(pages, magic);
  for (SPage& page : pages) {
    if (page.Serial() == serial && page.Starts(magic, 7)) {
      // The callback may change bytes but not the length. It gets the whole page body, which is
      // the packet alone.
      edit(page.body, page.bodySize);
      page.SetChecksum();
      return edited;
    }
  }
  return edited;
}

std::string WithSampleRate(const std::string& clip, std::uint32_t rate) {
  // The 32 bits after the packet type, "vorbis", the version and the channel count, low byte first.
  return WithFirstPacket(clip, EOggStream::Vorbis, [rate](std::uint8_t* packet, std::size_t size) {
    if (size < 16) throw std::invalid_argument("the Vorbis identification header is cut short");
    // Fills bytes 12 to 15, hence the 16 asked for above: 44100 is written as 44 AC 00 00.
    for (int i = 0; i < 4; ++i) packet[12 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
  });
}

std::string WithGranule(const std::string& clip, EOggStream stream, int index, std::int64_t granule) {
  std::string edited = clip;
  std::vector<SPage> pages = Pages(edited);
  const std::vector<SPage*> data = DataPages(pages, stream);
  const int count = static_cast<int>(data.size());
  // Negative numbers count from the end: with 5 pages, -1 is page 4 and -5 is page 0, while -6 and
  // 5 throw.
  const int at = index < 0 ? count + index : index;
  if (at < 0 || at >= count) throw std::invalid_argument("the stream has no such page");
  data[static_cast<std::size_t>(at)]->SetGranule(granule);
  data[static_cast<std::size_t>(at)]->SetChecksum();
  return edited;
}

std::string WithoutGranules(const std::string& clip, EOggStream stream) {
  std::string edited = clip;
  std::vector<SPage> pages = Pages(edited);
  // The list is made once before the loop, so pages that lose their granule on the way do not
  // change it.
  for (SPage* page : DataPages(pages, stream)) {
    page->SetGranule(-1);
    page->SetChecksum();
  }
  return edited;
}

}  // namespace Test
}  // namespace ORN
