#include "ostrel/runtime/loader_log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ostrel/runtime/storage.h"

namespace ostrel {

namespace {

// The entries' texts, in blocks that never move, so an entry's views stay
// valid while more are added. The first block holds a whole start-up's log
// (about 50 KB) several times over; a log that outgrows it takes another.
class Texts {
 public:
  static constexpr size_t kBlockBytes = size_t{256} << 10;

  // size bytes of room, kept until clear().
  char* room(size_t size) {
    if (blocks_.empty() || used_ + size > block_size_) {
      block_size_ = std::max(kBlockBytes, size);
      // Not cleared: the system gives the pages as they are written.
      blocks_.emplace_back(new char[block_size_]);
      used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    used_ += size;
    return at;
  }
  std::string_view keep(std::string_view text) {
    char* at = room(text.size());
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
  }
  // Forgets every text; the first block, which room(0) made, stays for the next ones.
  void clear() {
    if (blocks_.size() > 1) blocks_.resize(1);
    block_size_ = blocks_.empty() ? 0 : kBlockBytes;
    used_ = 0;
  }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t block_size_ = 0;
  size_t used_ = 0;
};

std::FILE* file = nullptr;
std::string path;
std::vector<LoaderLogEntry> entries;
std::vector<char*> outcomes;  // each entry's room for its latest outcome
Texts texts;
// The entries by kind, logical and resolved path: open addressing, an entry's
// index plus one, 0 for none.
std::vector<uint32_t> slots;
size_t lines = 0;  // written or not, toward the capacity

constexpr size_t kSlots = 2 * kLoaderLogCapacity;  // a power of two, so a probe wraps with a mask

// Everything the log will need, made at its first use.
void make_room() {
  if (!slots.empty()) return;
  entries.reserve(kLoaderLogCapacity);
  outcomes.reserve(kLoaderLogCapacity);
  slots.assign(kSlots, 0);
  texts.room(0);
}

std::string temp_folder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
}

// The handle differs from one load of an asset to the next; success does not.
bool same_outcome(std::string_view a, std::string_view b) {
  return a == b || (a.substr(0, 2) == "ok" && b.substr(0, 2) == "ok");
}

uint64_t name_hash(const LoaderLogEntry& entry) {
  uint64_t hash = 1469598103934665603ull;
  for (const std::string_view part : {entry.kind, entry.logical, entry.resolved}) {
    for (const char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ '\t') * 1099511628211ull;
  }
  return hash;
}

// The slot that holds the entry of that asset, or the empty one where it goes.
uint32_t& slot_of(const LoaderLogEntry& entry) {
  for (size_t at = name_hash(entry) & (kSlots - 1);; at = (at + 1) & (kSlots - 1)) {
    uint32_t& slot = slots[at];
    if (slot == 0) return slot;
    const LoaderLogEntry& known = entries[slot - 1];
    if (known.kind == entry.kind && known.logical == entry.logical && known.resolved == entry.resolved)
      return slot;
  }
}

void set_outcome(size_t index, std::string_view outcome) {
  outcome = outcome.substr(0, kLoaderLogOutcomeBytes);
  if (!outcome.empty()) std::memcpy(outcomes[index], outcome.data(), outcome.size());
  entries[index].outcome = {outcomes[index], outcome.size()};
}

void add_entry(const LoaderLogEntry& entry) {
  entries.push_back({texts.keep(entry.kind), texts.keep(entry.logical), texts.keep(entry.resolved), {}, 1});
  outcomes.push_back(texts.room(kLoaderLogOutcomeBytes));
  set_outcome(entries.size() - 1, entry.outcome);
}

void write_line(const LoaderLogEntry& entry) {
  ++lines;
  if (file == nullptr) return;
  const auto part = [](std::string_view text) { return static_cast<int>(text.size()); };
  std::fprintf(file, "%.*s\t%.*s\t%.*s\t%.*s\n", part(entry.kind), entry.kind.data(), part(entry.logical),
               entry.logical.data(), part(entry.resolved), entry.resolved.data(), part(entry.outcome),
               entry.outcome.data());
  std::fflush(file);  // the log matters most when the process is about to stop
}

}  // namespace

std::string open_loader_log(const std::string& dir) {
  close_loader_log();
  // A fresh file names every asset again.
  reset_loader_log_entries();
  make_room();
  if (!dir.empty() && make_folders(dir)) {
    path = dir + "/loader.log";
    file = std::fopen(path.c_str(), "w");
  }
  if (file == nullptr) {
    path = temp_folder() + "/corvellamont-loader-" + std::to_string(::getpid()) + ".log";
    file = std::fopen(path.c_str(), "w");
  }
  if (file == nullptr) path.clear();
  return path;
}

const std::string& loader_log_path() { return path; }

void close_loader_log() {
  if (file != nullptr) std::fclose(file);
  file = nullptr;
  path.clear();
}

void write_loader_log(const LoaderLogEntry& entry) {
  if (lines >= kLoaderLogCapacity) return;
  make_room();
  uint32_t& slot = slot_of(entry);
  const LoaderLogEntry* line = nullptr;
  if (slot != 0) {
    const size_t index = slot - 1;
    ++entries[index].loads;
    const bool changed = !same_outcome(entries[index].outcome, entry.outcome);
    set_outcome(index, entry.outcome);
    if (!changed) return;
    line = &entries[index];
  } else if (lines + 1 < kLoaderLogCapacity) {
    add_entry(entry);
    slot = static_cast<uint32_t>(entries.size());
    line = &entries.back();
  }
  if (lines + 1 == kLoaderLogCapacity) {
    add_entry({"note", "", "", "the loader log is full: later loads are not logged"});
    line = &entries.back();
  }
  write_line(*line);
}

const std::vector<LoaderLogEntry>& loader_log_entries() { return entries; }

void reset_loader_log_entries() {
  entries.clear();
  outcomes.clear();
  texts.clear();
  std::fill(slots.begin(), slots.end(), 0);
  lines = 0;
}

}  // namespace ostrel
