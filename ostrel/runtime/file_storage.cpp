#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "ostrel/runtime/storage.h"

namespace ostrel {

namespace {

bool write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename itself lives in the folder: flush it too, or a crash may forget it.
void sync_folder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool valid_storage_namespace(const std::string& ns) {
  if (ns.empty() || ns.size() > 64 || ns[0] == '.') return false;
  for (const char c : ns) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool valid_storage_key(const std::string& key) {
  if (key.empty() || key.size() > 256 || key[0] == '#') return false;
  for (const char c : key) {
    if (c <= ' ' || c > '~' || c == '=') return false;
  }
  return true;
}

std::string encode_storage_value(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

bool decode_storage_value(const std::string& text, std::string& value) {
  value.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte >= 0x7F) return false;
    if (text[i] != '\\') {
      value += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      value += '\\';
      i += 1;
      continue;
    }
    if (i + 3 < text.size() && text[i + 1] == 'x') {
      const int hi = hex_digit(text[i + 2]), lo = hex_digit(text[i + 3]);
      if (hi < 0 || lo < 0) return false;
      value += static_cast<char>(hi * 16 + lo);
      i += 3;
      continue;
    }
    return false;
  }
  return true;
}

bool make_folders(const std::string& dir) {
  if (dir.empty()) return false;
  // Every prefix that ends before a '/' is a folder on the way; the last one is dir itself.
  for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
    const std::string prefix = dir.substr(0, end);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info;
  return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FileStorage::file_for(const std::string& ns) const { return dir_ + "/" + ns + ".store"; }

FileStorage::Values& FileStorage::values_of(const std::string& ns) {
  const auto cached = cache_.find(ns);
  if (cached != cache_.end()) return cached->second;
  Values& values = cache_[ns];
  std::ifstream in(file_for(ns), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // A last line without its newline was cut short: ignore it like any damage.
    if (in.eof()) break;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    std::string value;
    if (!valid_storage_key(key) || !decode_storage_value(line.substr(equals + 1), value)) continue;
    values[key] = value;
  }
  return values;
}

bool FileStorage::load(const std::string& ns, const std::string& key, std::string& value) {
  if (!valid_storage_namespace(ns) || !valid_storage_key(key)) return false;
  const Values& values = values_of(ns);
  const auto found = values.find(key);
  if (found == values.end()) return false;
  value = found->second;
  return true;
}

bool FileStorage::save(const std::string& ns, const std::string& key, const std::string& value) {
  if (!valid_storage_namespace(ns) || !valid_storage_key(key)) return false;
  Values updated = values_of(ns);
  updated[key] = value;
  if (!write_whole(ns, updated)) return false;
  cache_[ns] = std::move(updated);
  return true;
}

bool FileStorage::write_whole(const std::string& ns, const Values& values) {
  if (!make_folders(dir_)) {
    std::fprintf(stderr, "ostrel: cannot create the data folder %s\n", dir_.c_str());
    return false;
  }
  std::string data;
  for (const auto& [key, value] : values) data += key + "=" + encode_storage_value(value) + "\n";
  const std::string path = file_for(ns);
  const std::string temp = path + ".tmp." + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::fprintf(stderr, "ostrel: cannot write %s: %s\n", temp.c_str(), std::strerror(errno));
    return false;
  }
  const bool written = write_all(fd, data) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    std::fprintf(stderr, "ostrel: cannot write %s: %s\n", temp.c_str(), std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  if (before_rename_) before_rename_(temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "ostrel: cannot replace %s: %s\n", path.c_str(), std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  sync_folder(dir_);
  return true;
}

}  // namespace ostrel
