/*
 * Keeps the loader's entries in memory and mirrors each one to a tab-separated file while one is
 * open. The two are independent: opening or closing the file leaves the entries alone, and
 * resetting the entries leaves the file alone.
 */
#include "ostrel/runtime/loader_log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "ostrel/runtime/storage.h"

namespace ostrel {

namespace {

std::FILE* file = nullptr;
std::string path;
std::vector<LoaderLogEntry> entries;

std::string temp_folder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
}

}  // namespace

std::string open_loader_log(const std::string& dir) {
  // Closing first leaves the file null, so the test below tells whether opening in the given
  // folder worked.
  close_loader_log();
  if (!dir.empty() && make_folders(dir)) {
    path = dir + "/loader.log";
    file = std::fopen(path.c_str(), "w");
  }
  if (file == nullptr) {
    path = temp_folder() + "/corvellamont-loader-" + std::to_string(::getpid()) + ".log";
    file = std::fopen(path.c_str(), "w");
  }
  // With neither place writable the path is emptied, keeping the rule that a path means an open
  // file.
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
  entries.push_back(entry);
  if (file == nullptr) return;
  std::fprintf(file, "%s\t%s\t%s\t%s\n", entry.kind.c_str(), entry.logical.c_str(), entry.resolved.c_str(),
               entry.outcome.c_str());
  std::fflush(file);  // the log matters most when the process is about to stop
}

const std::vector<LoaderLogEntry>& loader_log_entries() { return entries; }

void reset_loader_log_entries() { entries.clear(); }

}  // namespace ostrel
