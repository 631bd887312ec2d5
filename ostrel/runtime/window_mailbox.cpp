/*
 * Carries window requests from the module to the backend. The two C calls record a request in the
 * module's registered globals and raise its sequence number; apply_window_requests later reads the
 * flags, calls the backend and clears the handled bits. The title and a switch to a fixed window
 * have no place in those globals, so they wait in variables that both sides share.
 */
#include "ostrel/runtime/window_mailbox.h"

#include "ostrel/abi.h"
#include "ostrel/runtime/contract_trace.h"
#include "ostrel/runtime/literals.h"
#include "ostrel/runtime/registry.h"

namespace ostrel {

namespace {

constexpr OstrelId kSeq = ostrel_fnv1a("host_req_seq");
constexpr OstrelId kFlags = ostrel_fnv1a("host_req_flags");
constexpr OstrelId kWidth = ostrel_fnv1a("host_req_window_w_px");
constexpr OstrelId kHeight = ostrel_fnv1a("host_req_window_h_px");

OstrelId title_id = 0;
// Kept apart from title_id, which stays readable after the title has been applied.
bool title_pending = false;
// Clearing bit 4 cannot tell the backend anything, so a request for a fixed
// window is remembered here until it is applied.
bool fixed_mode_pending = false;

int32_t* mailbox(OstrelId id) { return i32_element(id, 0, 0); }

}  // namespace

bool apply_window_requests(Backend& backend) {
  int32_t* flags = mailbox(kFlags);
  // Without the flags global nothing is consumed: a pending title or fixed mode waits for a later
  // call.
  if (flags == nullptr) return false;
  bool applied = false;
  if ((*flags & OSTREL_REQ_SIZE) != 0) {
    const int32_t* width = mailbox(kWidth);
    const int32_t* height = mailbox(kHeight);
    // An unusable size is skipped, but its bit is still cleared below, so it is not tried again
    // every frame.
    if (width != nullptr && height != nullptr && *width > 0 && *height > 0) {
      backend.set_window_size(*width, *height);
    }
    applied = true;
  }
  if (title_pending) {
    if (const char* title = literal_text(title_id)) backend.set_window_title(title);
    title_pending = false;
    applied = true;
  }
  if ((*flags & OSTREL_REQ_MODE_ON) != 0) {
    backend.set_window_resizable(true);
    applied = true;
  } else if (fixed_mode_pending) {
    backend.set_window_resizable(false);
    applied = true;
  }
  fixed_mode_pending = false;
  *flags &= ~(OSTREL_REQ_SIZE | OSTREL_REQ_MODE_ON);
  return applied;
}

OstrelId requested_window_title() { return title_id; }

void reset_window_mailbox() {
  title_id = 0;
  title_pending = false;
  fixed_mode_pending = false;
}

}  // namespace ostrel

extern "C" {

int32_t set_window(int32_t width, int32_t height, OstrelId title) {
  ostrel::trace_call("set_window", {double(width), double(height), double(title)});
  int32_t* seq = ostrel::mailbox(ostrel::kSeq);
  int32_t* flags = ostrel::mailbox(ostrel::kFlags);
  int32_t* w = ostrel::mailbox(ostrel::kWidth);
  int32_t* h = ostrel::mailbox(ostrel::kHeight);
  // All the globals must exist before the first write, so a refused call leaves no half-made
  // request.
  if (seq == nullptr || flags == nullptr || w == nullptr || h == nullptr) return 0;
  *w = width;
  *h = height;
  *flags |= OSTREL_REQ_SIZE;
  *seq += 1;
  ostrel::title_id = title;
  ostrel::title_pending = true;
  return 1;
}

int32_t set_window_mode(int32_t flag) {
  ostrel::trace_call("set_window_mode", {double(flag)});
  int32_t* seq = ostrel::mailbox(ostrel::kSeq);
  int32_t* flags = ostrel::mailbox(ostrel::kFlags);
  if (seq == nullptr || flags == nullptr) return 0;
  if (flag != 0) {
    *flags |= OSTREL_REQ_MODE_ON;
    // Drops an earlier request for a fixed window, so the last call before the apply wins.
    ostrel::fixed_mode_pending = false;
  } else {
    *flags &= ~OSTREL_REQ_MODE_ON;
    ostrel::fixed_mode_pending = true;
  }
  *seq += 1;
  return 1;
}

}  // extern "C"
