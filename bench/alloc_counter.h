// Counts heap allocations made by this program while counting is on, on every
// thread: every operator new and every malloc-family call, including those
// inside libraries.
#pragma once

#include <cstdint>

namespace bench {

void start_counting_allocations();
// Stops counting and answers the allocations made since the start.
uint64_t stop_counting_allocations();

}  // namespace bench
