#include "chart/chart_png.hpp"

#include <libdeflate.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace trident {

namespace {

void put_big_endian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// One chunk: its length, its four-letter type, its data and the CRC-32 of
// type and data.
bool put_chunk(const ChartSink& sink, std::string_view type, const unsigned char* data,
               std::size_t length) {
  std::vector<unsigned char> head;
  put_big_endian(head, static_cast<std::uint32_t>(length));
  head.insert(head.end(), type.begin(), type.end());
  std::uint32_t crc = libdeflate_crc32(0, type.data(), type.size());
  if (length > 0) crc = libdeflate_crc32(crc, data, length);
  std::vector<unsigned char> tail;
  put_big_endian(tail, crc);
  return sink(head.data(), static_cast<unsigned int>(head.size())) &&
         (length == 0 || sink(data, static_cast<unsigned int>(length))) &&
         sink(tail.data(), static_cast<unsigned int>(tail.size()));
}

struct FreeCompressor {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

}  // namespace

bool write_chart_png(const unsigned char* pixels, int width, int height, int stride, int level,
                     const ChartSink& sink) {
  if (width <= 0 || height <= 0) return false;
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
  // The filtered rows: each a filter byte (2, Up) and each sample less the
  // sample above it, the first row less a row of zeros. The samples of a
  // row are taken apart first, so that the subtraction runs over plain bytes.
  std::vector<unsigned char> rows((row_bytes + 1) * static_cast<std::size_t>(height));
  std::vector<unsigned char> above(row_bytes, 0);
  std::vector<unsigned char> current(row_bytes);
  unsigned char* out = rows.data();
  for (int y = 0; y < height; ++y) {
    const unsigned char* source = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, source + 4 * static_cast<std::ptrdiff_t>(x), 4);
      current[3 * x] = static_cast<unsigned char>(pixel >> 16);
      current[3 * x + 1] = static_cast<unsigned char>(pixel >> 8);
      current[3 * x + 2] = static_cast<unsigned char>(pixel);
    }
    *out++ = 2;
    for (std::size_t i = 0; i < row_bytes; ++i) {
      out[i] = static_cast<unsigned char>(current[i] - above[i]);
    }
    out += row_bytes;
    above.swap(current);
  }

  const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(
      libdeflate_alloc_compressor(level));
  if (!compressor) return false;
  std::vector<unsigned char> compressed(
      libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
  const std::size_t compressed_size = libdeflate_zlib_compress(
      compressor.get(), rows.data(), rows.size(), compressed.data(), compressed.size());
  if (compressed_size == 0) return false;

  static constexpr std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n',
                                                             0x1a, '\n'};
  std::vector<unsigned char> header;
  put_big_endian(header, static_cast<std::uint32_t>(width));
  put_big_endian(header, static_cast<std::uint32_t>(height));
  // 8 bits a sample, RGB, deflate, adaptive filters, no interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  return sink(signature.data(), signature.size()) &&
         put_chunk(sink, "IHDR", header.data(), header.size()) &&
         put_chunk(sink, "IDAT", compressed.data(), compressed_size) &&
         put_chunk(sink, "IEND", nullptr, 0);
}

}  // namespace trident
