// Storage held in memory, with injected write failures, for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ostrel/runtime/storage.h"

namespace ostrel {

class MemoryStorage : public Storage {
 public:
  const std::string* find(std::string_view ns, std::string_view key) override;
  bool save(std::string_view ns, std::string_view key, std::string_view value) override;

  // The next n saves fail and change nothing.
  void fail_next_writes(int32_t n) { failing_writes_ = n; }
  int32_t writes() const { return writes_; }         // successful saves
  int32_t failed_writes() const { return failed_; }  // refused saves
  void clear();

  // namespace -> key -> value
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> values;

 private:
  int32_t failing_writes_ = 0;
  int32_t writes_ = 0;
  int32_t failed_ = 0;
};

}  // namespace ostrel
