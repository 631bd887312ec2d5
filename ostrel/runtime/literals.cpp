/*
 * Maps literal ids to owned copies of their text. The extern "C" functions fill and empty the
 * table, and the lookups read it by id alone. A second set remembers which unknown ids were
 * already reported.
 */
#include "ostrel/runtime/literals.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace ostrel {

namespace {

// Copies: the module's own text goes away when it is unloaded at a swap.
std::unordered_map<OstrelId, std::string>& table() {
  static std::unordered_map<OstrelId, std::string> instance;
  return instance;
}

std::unordered_set<OstrelId>& reported() {
  static std::unordered_set<OstrelId> instance;
  return instance;
}

}  // namespace

// The pointer stays good while other ids are added, since a rehash moves no elements, but not past
// a clear or a replacement of this text.
const char* find_literal(OstrelId id) {
  const auto found = table().find(id);
  return found == table().end() ? nullptr : found->second.c_str();
}

const char* literal_text(OstrelId id) {
  const char* text = find_literal(id);
  // insert() yields true just for an id's first miss, so a lookup repeated each frame prints one
  // line.
  if (text == nullptr && reported().insert(id).second) {
    std::fprintf(stderr, "ostrel: id 0x%08X was never registered as a literal\n", id);
  }
  return text;
}

size_t literal_count() { return table().size(); }

std::vector<std::string> literal_texts() {
  std::vector<std::string> texts;
  texts.reserve(table().size());
  for (const auto& entry : table()) texts.push_back(entry.second);
  return texts;
}

void reset_literals() {
  table().clear();
  reported().clear();
}

}  // namespace ostrel

extern "C" {

// Leaves reported() alone, so ids already complained about stay quiet until reset_literals().
void ostrel_jit_clear_string_literal_table(void) { ostrel::table().clear(); }

void ostrel_jit_upsert_string_literal(OstrelId id, const char* text) {
  if (text == nullptr) {
    std::fprintf(stderr, "ostrel: literal 0x%08X registered without text\n", id);
    return;
  }
  // A mismatch is only reported; the text is still stored under the id given.
  if (ostrel_fnv1a(text) != id) {
    std::fprintf(stderr, "ostrel: literal \"%s\" registered under 0x%08X, not its own id\n", text, id);
  }
  // Registering the same text again changes nothing, so pointers to it stay good.
  auto [slot, inserted] = ostrel::table().try_emplace(id, text);
  if (!inserted && slot->second != text) {
    // Two texts with one id: whichever the module passes, one of them is wrong.
    std::fprintf(stderr, "ostrel: literal 0x%08X \"%s\" replaced by \"%s\"\n", id, slot->second.c_str(),
                 text);
    slot->second = text;
  }
}

}  // extern "C"
