#include "ostrel/runtime/module_file.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ostrel {

namespace {

// This machine's kind of object, as the dynamic linker itself reads it.
using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Shdr = ElfW(Shdr);
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

bool read_at(int fd, void* out, uint64_t size, uint64_t offset) {
  auto* bytes = static_cast<char*>(out);
  while (size > 0) {
    const ssize_t n = ::pread(fd, bytes, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    // End of file before all the bytes have arrived counts as failure, so true means the whole
    // range was read.
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<uint64_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

// [offset, offset + size) within a file of `file_size` bytes, without overflow.
bool within(uint64_t offset, uint64_t size, uint64_t file_size) {
  // The first test keeps the subtraction from wrapping. In a file of 100 bytes, offset 90 with
  // size 20 fails because only 10 bytes remain; adding the two could overflow for huge values.
  return offset <= file_size && size <= file_size - offset;
}

template <typename Header>
bool read_table(int fd, uint64_t file_size, uint64_t offset, uint64_t count, uint64_t entry_size,
                std::vector<Header>& out) {
  // Entries are read straight into an array of Header, so their size must match exactly. Capping
  // the count keeps the products below from overflowing and the allocation within the file's size.
  if (entry_size != sizeof(Header) || count > file_size / sizeof(Header)) return false;
  if (!within(offset, count * sizeof(Header), file_size)) return false;
  out.resize(count);
  return read_at(fd, out.data(), count * sizeof(Header), offset);
}

bool check(int fd, uint64_t file_size, std::string& why) {
  Ehdr header;
  if (file_size < EI_NIDENT || !read_at(fd, header.e_ident, EI_NIDENT, 0) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kClass) {
    return true;  // not ours to judge: dlopen refuses it
  }
  if (file_size < sizeof header || !read_at(fd, &header, sizeof header, 0)) {
    why = "its ELF header is cut short";
    return false;
  }
  if (header.e_type != ET_DYN) {
    why = "it is not a shared object";
    return false;
  }
  std::vector<Phdr> segments;
  if (header.e_phnum == 0 ||
      !read_table(fd, file_size, header.e_phoff, header.e_phnum, header.e_phentsize, segments)) {
    why = "its program headers lie outside the file";
    return false;
  }
  for (const Phdr& segment : segments) {
    if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC && segment.p_type != PT_INTERP) continue;
    if (!within(segment.p_offset, segment.p_filesz, file_size)) {
      why = "a segment runs past the end of the file (" + std::to_string(file_size) + " bytes)";
      return false;
    }
  }
  // The segments and their headers are all the loader reads. A file stripped
  // of its section headers (e_shoff 0) is judged by them alone; where there
  // are section headers the linker wrote them last, so a file cut anywhere
  // lacks them or the sections they describe.
  if (header.e_shoff == 0) return true;
  std::vector<Shdr> sections;
  if (header.e_shnum == 0 ||
      !read_table(fd, file_size, header.e_shoff, header.e_shnum, header.e_shentsize, sections)) {
    why = "its section headers lie outside the file (" + std::to_string(file_size) + " bytes)";
    return false;
  }
  for (const Shdr& section : sections) {
    if (section.sh_type == SHT_NOBITS || section.sh_type == SHT_NULL) continue;
    if (!within(section.sh_offset, section.sh_size, file_size)) {
      why = "a section runs past the end of the file (" + std::to_string(file_size) + " bytes)";
      return false;
    }
  }
  return true;
}

}  // namespace

bool whole_module_file(const std::string& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // dlopen names the reason
  struct stat info;
  bool whole = true;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "it is not a regular file";
    whole = false;
  } else {
    whole = check(fd, static_cast<uint64_t>(info.st_size), why);
  }
  ::close(fd);
  return whole;
}

}  // namespace ostrel
