// An optional trace of the contract calls the module makes (everything but
// binding and record access), so tests can check what the game asked for and
// in which order. Off unless a hook is set; then each call costs one branch.
#pragma once

#include <initializer_list>

namespace ostrel {

using ContractTraceHook = void (*)(void* context, const char* name, const double* args, int count);
// Null: tracing off.
void set_contract_trace(ContractTraceHook hook, void* context);

namespace detail {
extern ContractTraceHook trace_hook;
extern void* trace_context;
}  // namespace detail

// Ids travel as doubles too: every 32-bit value is exact in one.
inline void trace_call(const char* name, std::initializer_list<double> args = {}) {
  if (detail::trace_hook != nullptr) {
    detail::trace_hook(detail::trace_context, name, args.begin(), static_cast<int>(args.size()));
  }
}

}  // namespace ostrel
