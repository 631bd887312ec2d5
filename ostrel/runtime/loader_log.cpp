#include "ostrel/runtime/loader_log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "ostrel/runtime/storage.h"

namespace ostrel {

namespace {

std::FILE* file = nullptr;
std::string path;
std::vector<LoaderLogEntry> entries;
std::unordered_map<std::string, size_t> entry_of;  // kind, logical and resolved path
size_t lines = 0;                                  // written or not, toward the capacity

std::string temp_folder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
}

// The handle differs from one load of an asset to the next; success does not.
bool same_outcome(const std::string& a, const std::string& b) {
  return a == b || (a.rfind("ok", 0) == 0 && b.rfind("ok", 0) == 0);
}

void write_line(const LoaderLogEntry& entry) {
  ++lines;
  if (file == nullptr) return;
  std::fprintf(file, "%s\t%s\t%s\t%s\n", entry.kind.c_str(), entry.logical.c_str(), entry.resolved.c_str(),
               entry.outcome.c_str());
  std::fflush(file);  // the log matters most when the process is about to stop
}

}  // namespace

std::string open_loader_log(const std::string& dir) {
  close_loader_log();
  // A fresh file names every asset again.
  reset_loader_log_entries();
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
  const std::string key = entry.kind + '\t' + entry.logical + '\t' + entry.resolved;
  const auto known = entry_of.find(key);
  if (known != entry_of.end()) {
    LoaderLogEntry& again = entries[known->second];
    ++again.loads;
    const bool changed = !same_outcome(again.outcome, entry.outcome);
    again.outcome = entry.outcome;
    if (!changed) return;
  } else if (lines + 1 < kLoaderLogCapacity) {
    entry_of.emplace(key, entries.size());
    entries.push_back(entry);
  }
  if (lines + 1 == kLoaderLogCapacity) {
    const LoaderLogEntry note{"note", "", "", "the loader log is full: later loads are not logged"};
    entries.push_back(note);
    write_line(note);
    return;
  }
  write_line(entry);
}

const std::vector<LoaderLogEntry>& loader_log_entries() { return entries; }

void reset_loader_log_entries() {
  entries.clear();
  entry_of.clear();
  lines = 0;
}

}  // namespace ostrel
