/*
 * Turns the raw bytes of a 32-bit Windows module into a PeImage without asking the loader.
 * readPeImage takes the whole file into a FileView, whose reads are bounds-checked, and tests the
 * headers before it uses their fields. It then fills Sections, which must be done first, because
 * readExports and readImports need it to turn relative virtual addresses into file offsets. Any
 * step that fails returns a fresh image from failed, so names gathered up to then are dropped.
 */
#include "package/pe_image.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

class FileView {
 public:
  explicit FileView(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

  template <typename T>
  bool read(size_t offset, T& out) const {
    // The subtraction comes after the first test, so it cannot wrap below zero, and no sum is
    // formed that could overflow. In a 100-byte file a 4-byte read at offset 98 is refused, since
    // only 2 bytes remain.
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T))
      return false;
    // Copied rather than cast, because an offset in the file need not be aligned for T.
    std::memcpy(&out, bytes_.data() + offset, sizeof(T));
    return true;
  }

  // A NUL-terminated string at the offset; false when it runs past the end.
  bool readString(size_t offset, std::string& out) const {
    if (offset >= bytes_.size())
      return false;
    const char* start = bytes_.data() + offset;
    const void* end = std::memchr(start, '\0', bytes_.size() - offset);
    if (!end)
      return false;
    out.assign(start, static_cast<const char*>(end));
    return true;
  }

 private:
  std::vector<char> bytes_;
};

struct Sections {
  std::vector<IMAGE_SECTION_HEADER> headers;

  // The file offset of a relative virtual address, or 0 when no section holds it.
  size_t offsetOf(DWORD rva) const {
    for (const IMAGE_SECTION_HEADER& section : headers) {
      // A section header may leave VirtualSize zero; the size of its data in the file then stands
      // in for it.
      const DWORD size =
          section.Misc.VirtualSize ? section.Misc.VirtualSize : section.SizeOfRawData;
      // With a section at address 0x2000 whose data starts at file offset 0x800, the address
      // 0x2010 gives 0x810.
      if (rva >= section.VirtualAddress && rva - section.VirtualAddress < size)
        return section.PointerToRawData + (rva - section.VirtualAddress);
    }
    return 0;
  }
};

PeImage failed(const std::string& why) {
  PeImage image;
  image.error = why;
  return image;
}

bool readExports(const FileView& file, const Sections& sections, const IMAGE_DATA_DIRECTORY& entry,
                 PeImage& image) {
  // A zero address means that the module has no such directory, which counts as success with an
  // empty set.
  if (entry.VirtualAddress == 0)
    return true;
  IMAGE_EXPORT_DIRECTORY directory;
  if (!file.read(sections.offsetOf(entry.VirtualAddress), directory))
    return false;
  // Two lookups lead to a name: this array holds addresses, and each of them leads to a string. A
  // function exported by ordinal alone has no entry here.
  const size_t names = sections.offsetOf(directory.AddressOfNames);
  for (DWORD i = 0; i < directory.NumberOfNames; ++i) {
    DWORD nameRva = 0;
    std::string name;
    if (!file.read(names + i * sizeof(DWORD), nameRva) ||
        !file.readString(sections.offsetOf(nameRva), name))
      return false;
    image.exports.insert(name);
  }
  return true;
}

bool readImports(const FileView& file, const Sections& sections, const IMAGE_DATA_DIRECTORY& entry,
                 PeImage& image) {
  if (entry.VirtualAddress == 0)
    return true;
  const size_t descriptors = sections.offsetOf(entry.VirtualAddress);
  // The descriptors carry no count. A zero Name ends the list, and a list without that end stops
  // at the first read past the file.
  for (size_t d = 0;; ++d) {
    IMAGE_IMPORT_DESCRIPTOR descriptor;
    if (!file.read(descriptors + d * sizeof descriptor, descriptor))
      return false;
    if (descriptor.Name == 0)
      return true;
    std::string module;
    if (!file.readString(sections.offsetOf(descriptor.Name), module))
      return false;
    // A module named by two descriptors gets one merged set, and a module without functions still
    // gets an entry.
    std::set<std::string>& functions = image.imports[module];
    // The lookup table; old linkers leave it out, and then the address table holds the names.
    const DWORD table =
        descriptor.OriginalFirstThunk ? descriptor.OriginalFirstThunk : descriptor.FirstThunk;
    const size_t thunks = sections.offsetOf(table);
    for (size_t t = 0;; ++t) {
      IMAGE_THUNK_DATA32 thunk;
      if (!file.read(thunks + t * sizeof thunk, thunk))
        return false;
      if (thunk.u1.AddressOfData == 0)
        break;
      // The top bit marks an import by ordinal, with the number in the low 16 bits: 0x80000011
      // becomes "#17".
      if (thunk.u1.Ordinal & IMAGE_ORDINAL_FLAG32) {
        functions.insert("#" + std::to_string(IMAGE_ORDINAL32(thunk.u1.Ordinal)));
        continue;
      }
      std::string name;
      // The name follows the two-byte hint.
      if (!file.readString(sections.offsetOf(thunk.u1.AddressOfData) + 2, name))
        return false;
      functions.insert(name);
    }
  }
}

}  // namespace

PeImage readPeImage(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream)
    return failed("cannot open " + path);
  const FileView file(std::vector<char>((std::istreambuf_iterator<char>(stream)),
                                        std::istreambuf_iterator<char>()));

  IMAGE_DOS_HEADER dos;
  if (!file.read(0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE)
    return failed("no DOS header");
  IMAGE_NT_HEADERS32 nt;
  if (!file.read(static_cast<size_t>(dos.e_lfanew), nt) || nt.Signature != IMAGE_NT_SIGNATURE)
    return failed("no PE header");
  // Must come before any use of DataDirectory, which lies at another offset in a 64-bit header.
  if (nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
    return failed("not a 32-bit image");

  PeImage image;
  image.machine = nt.FileHeader.Machine;
  image.isDll = (nt.FileHeader.Characteristics & IMAGE_FILE_DLL) != 0;

  Sections sections;
  // The file states the size of its optional header, so the table is found from that and not from
  // sizeof. With e_lfanew 0x80 and a size of 0xE0 it starts at 0x80 + 0x18 + 0xE0 = 0x178.
  const size_t sectionTable = static_cast<size_t>(dos.e_lfanew) +
                              offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                              nt.FileHeader.SizeOfOptionalHeader;
  for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
    IMAGE_SECTION_HEADER section;
    if (!file.read(sectionTable + i * sizeof section, section))
      return failed("section table cut off");
    sections.headers.push_back(section);
  }
  const IMAGE_DATA_DIRECTORY* directories = nt.OptionalHeader.DataDirectory;
  if (!readExports(file, sections, directories[IMAGE_DIRECTORY_ENTRY_EXPORT], image))
    return failed("export table cut off");
  if (!readImports(file, sections, directories[IMAGE_DIRECTORY_ENTRY_IMPORT], image))
    return failed("import table cut off");
  image.valid = true;
  return image;
}
