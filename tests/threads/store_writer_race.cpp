// Built with the thread sanitizer: the file store's writer reads the snapshot
// each flush hands it while the game's thread goes on saving, making keys and
// growing values, as frames do while the disk is slow; the sanitizer fails the
// run on any race, and the file must end with every last value.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ostrel/runtime/storage.h"

namespace {

std::string key(int i) { return "key_" + std::to_string(100 + i); }
std::string value(int frame, int i) {
  return std::string(size_t(frame % 7 * 40 + i), char('a' + (frame + i) % 26));
}

}  // namespace

int main() {
  char pattern[] = "/tmp/ostrel-store-race-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return 2;
  const std::filesystem::path dir = pattern;
  constexpr int kFrames = 400, kKeys = 48;
  int status = 0;
  {
    ostrel::FileStorage files(dir.string());
    for (int frame = 0; frame < kFrames; ++frame) {
      // A key more every few frames, the first ones changing, long and short in turn.
      const int keys = frame / 8 + 1 < kKeys ? frame / 8 + 1 : kKeys;
      for (int i = 0; i < keys; ++i) {
        if (i % 3 == 0) files.loaded_fallback("race", key(i) + "_missing", "0");
        if (!files.save("race", key(i), value(frame, i))) status = 1;
      }
      files.reserve("race", "level", size_t(frame) * 10);
      files.flush();
      ::usleep(200);
    }
    if (!files.finish()) status = 1;
  }
  std::string expected;
  for (int i = 0; i < kKeys; ++i) expected += key(i) + "=" + value(kFrames - 1, i) + "\n";
  std::ifstream in(dir / "race.store");
  std::stringstream text;
  text << in.rdbuf();
  if (text.str() != expected) {
    std::fprintf(stderr, "the store does not hold the last frame's values:\n%s", text.str().c_str());
    status = 1;
  }
  std::filesystem::remove_all(dir);
  return status;
}
