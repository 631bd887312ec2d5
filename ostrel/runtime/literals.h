// The string literal table: the text behind every id the module hands over.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ostrel/abi.h"

namespace ostrel {

// The registered text, or null when the id was never registered. The first
// lookup of each unknown id is reported on stderr: the module forgot a literal.
const char* literal_text(OstrelId id);
// The same without the report, for diagnostics.
const char* find_literal(OstrelId id);
size_t literal_count();
// Every registered text, in no particular order (for tools that list them).
std::vector<std::string> literal_texts();
void reset_literals();

}  // namespace ostrel
