// The loader log: one line per asset load (kind, logical path, resolved path,
// outcome), so a failed start-up can be traced to the file that failed.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

struct LoaderLogEntry {
  std::string kind;      // "font", "sprite", "text", "music", "effect"
  std::string logical;   // as the module named it
  std::string resolved;  // the file actually opened
  std::string outcome;   // "ok handle=N" or "failed: why"
};

// Opens (truncates) the log file; an empty folder, or one that cannot be
// made, puts it in the temporary folder. Answers the file's path.
std::string open_loader_log(const std::string& dir);
const std::string& loader_log_path();  // empty while no file is open
void close_loader_log();

void write_loader_log(const LoaderLogEntry& entry);
// Every entry since the last reset, file or not.
const std::vector<LoaderLogEntry>& loader_log_entries();
void reset_loader_log_entries();

}  // namespace ostrel
