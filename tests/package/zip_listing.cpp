/*
 * Lists a zip archive by reading the whole file and working from its end. listZip searches
 * backwards for the end record, takes the entry count and the directory's offset from it, then
 * steps from entry to entry by their stated lengths. A damaged entry gives up the whole listing:
 * failed returns a new one without names.
 */
#include "package/zip_listing.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr uint32_t kEndOfDirectorySignature = 0x06054b50;
constexpr uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr size_t kEndOfDirectorySize = 22;
constexpr size_t kDirectoryEntrySize = 46;

// Reads a little-endian number of at most 4 bytes, highest byte first; 0x16 0x00 gives 22. The
// caller must have checked the range. The cast keeps bytes above 0x7F from being sign-extended.
uint32_t little(const std::vector<char>& bytes, size_t offset, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

ZipListing failed(const std::string& why) {
  ZipListing listing;
  listing.error = why;
  return listing;
}

}  // namespace

ZipListing listZip(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream)
    return failed("cannot open " + path);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(stream)),
                                std::istreambuf_iterator<char>());
  // Keeps the subtraction that sets end from wrapping.
  if (bytes.size() < kEndOfDirectorySize)
    return failed("too short for a zip archive");

  // The end record is last, followed only by a comment of at most 64 KB.
  size_t end = bytes.size() - kEndOfDirectorySize;
  while (little(bytes, end, 4) != kEndOfDirectorySignature) {
    if (end == 0 || bytes.size() - end > kEndOfDirectorySize + 0xFFFF)
      return failed("no end of central directory");
    --end;
  }
  const uint32_t entries = little(bytes, end + 10, 2);
  size_t offset = little(bytes, end + 16, 4);

  ZipListing listing;
  for (uint32_t i = 0; i < entries; ++i) {
    if (offset + kDirectoryEntrySize > bytes.size() ||
        little(bytes, offset, 4) != kDirectoryEntrySignature)
      return failed("central directory entry " + std::to_string(i) + " is damaged");
    const size_t nameLength = little(bytes, offset + 28, 2);
    const size_t extraLength = little(bytes, offset + 30, 2);
    const size_t commentLength = little(bytes, offset + 32, 2);
    if (offset + kDirectoryEntrySize + nameLength > bytes.size())
      return failed("entry name cut off");
    // The stored name has no NUL at its end, so its length is passed.
    listing.names.emplace_back(bytes.data() + offset + kDirectoryEntrySize, nameLength);
    offset += kDirectoryEntrySize + nameLength + extraLength + commentLength;
  }
  listing.valid = true;
  return listing;
}
