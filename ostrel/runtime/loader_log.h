// The loader log: one line per asset (kind, logical path, resolved path,
// outcome), so a failed start-up can be traced to the file that failed. An
// asset loaded again (a briefing's voice, each time it is briefed) is the same
// entry, counted, and writes a line only when its outcome changes, so the log
// stays the size of the asset catalogue however long the game runs.
//
// The log keeps its entries' texts in room of its own, made at its first use
// for the whole catalogue and more, so a load during play (a briefing's voice)
// logs without allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

struct LoaderLogEntry {
  std::string_view kind;      // "font", "sprite", "text", "music", "effect"
  std::string_view logical;   // as the module named it
  std::string_view resolved;  // the file actually opened
  std::string_view outcome;   // "ok handle=N" or "failed: why"; the latest
  int32_t loads = 1;
};

// At most this many lines and entries; then one note says the rest is not kept.
constexpr size_t kLoaderLogCapacity = 4096;
// The longest outcome kept; a longer one is cut there.
constexpr size_t kLoaderLogOutcomeBytes = 64;

// Opens (truncates) the log file; an empty folder, or one that cannot be
// made, puts it in the temporary folder. Answers the file's path.
std::string open_loader_log(const std::string& dir);
const std::string& loader_log_path();  // empty while no file is open
void close_loader_log();

// The entry's texts are copied; they need to last only for the call.
void write_loader_log(const LoaderLogEntry& entry);
// One entry per asset since the log was last opened or reset, file or not. Its
// texts are the log's own and last until then.
const std::vector<LoaderLogEntry>& loader_log_entries();
void reset_loader_log_entries();

}  // namespace ostrel
