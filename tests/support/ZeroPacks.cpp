/*
 * Compresses one 1 MiB run of zeros and one shorter run, then writes those same bytes over and
 * over as the ready-made data of each entry. Because minizip is handed finished deflate data, the
 * true size and CRC are worked out beforehand and given when each entry is closed. Failures while
 * writing collect in one flag, which is turned into an exception after the archive has been
 * closed.
 */
#include "tests/support/ZeroPacks.h"

#include <zip.h>
#include <zlib.h>

#include <stdexcept>

#include "Packs/PackNames.h"

namespace ORN {
namespace Test {
namespace {

constexpr std::size_t kPiece = 1 << 20;

// `count` zeros deflated on their own, ended by a full flush: the bytes refer to nothing
// before them and end on a byte boundary, so that pieces follow one another in one stream.
std::string DeflatedZeros(std::size_t count) {
  // Negative window bits give raw deflate without a zlib header, the form a zip entry holds.
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  std::string zeros(count, '\0');
  std::string out(deflateBound(&stream, count) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
  stream.avail_in = static_cast<uInt>(count);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FULL_FLUSH);
  out.resize(out.size() - stream.avail_out);
  deflateEnd(&stream);
  if (result != Z_OK || stream.avail_in != 0) throw std::runtime_error("deflate");
  return out;
}

}  // namespace

void WriteZeroPack(const std::filesystem::path& file, const std::vector<std::string>& resources, std::uint64_t size) {
  const std::string piece = DeflatedZeros(kPiece);
  // For a size of 2.5 MiB the loop below writes the full piece twice and this rest holds 524288
  // zeros.
  const std::string rest = DeflatedZeros(static_cast<std::size_t>(size % kPiece));
  // The last block: empty, fixed codes, marked final.
  const std::string end("\x03\x00", 2);
  const std::string zeros(kPiece, '\0');
  uLong crc = crc32_z(0L, Z_NULL, 0);
  // The CRC covers the uncompressed zeros, so it is fed by length and not from the deflated
  // pieces. All entries share it.
  for (std::uint64_t left = size; left > 0;) {
    const std::size_t count = left < kPiece ? static_cast<std::size_t>(left) : kPiece;
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(zeros.data()), count);
    left -= count;
  }

  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
  if (!zip) throw std::runtime_error("cannot create " + file.string());
  bool good = true;
  const auto write = [&](const std::string& bytes) {
    // Once a step has failed, the short circuit skips all later writes.
    good = good && zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
  };
  for (const std::string& resource : resources) {
    zip_fileinfo info{};
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mday = 1;
    // 0xFFFFFFFF in a 32-bit size field means that the real size is in the Zip64 extra field, so
    // that value itself already needs Zip64.
    const int zip64 = size >= 0xFFFFFFFFull ? 1 : 0;
    good = good && zipOpenNewFileInZip4_64(zip, Pack::KeyOf(resource).c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           Z_DEFLATED, Z_BEST_COMPRESSION, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                                           nullptr, 0, 20, 0, zip64) == ZIP_OK;
    for (std::uint64_t i = 0; i < size / kPiece; ++i) write(piece);
    write(rest);
    write(end);
    // The close stands left of && so that it runs even after a failed write.
    good = zipCloseFileInZipRaw64(zip, size, crc) == ZIP_OK && good;
  }
  good = zipClose(zip, nullptr) == ZIP_OK && good;
  if (!good) throw std::runtime_error("cannot write the pack " + file.string());
}

}  // namespace Test
}  // namespace ORN
