/*
 * Tests the two channels between host and module that run through registered globals.
 * fill_input_frame writes an input state into host_i32 and host_f32, and the pointer and window
 * getters read it back from there. In the other direction set_window and set_window_mode leave
 * requests in the host_req_ globals, which apply_window_requests passes on to the backend and
 * clears. The fixture registers all of these globals, because without them both directions do
 * nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/frame_input.h"
#include "ostrel/runtime/window_mailbox.h"

namespace {

// Input goes through flat arrays with fixed indices, which is why the tests use bare numbers. An
// index changed on one side only would break the contract.
int32_t host_i32[OSTREL_HOST_I32_COUNT];
float host_f32[OSTREL_HOST_F32_COUNT];
// The window mailbox: a request counter, the pending bits and the requested size.
int32_t req_seq, req_flags, req_w, req_h;

class HostFrame : public ::testing::Test {
 protected:
  // Installing the backend empties the registry, so it comes before the registrations. The globals
  // are zeroed because they outlive a test.
  void SetUp() override {
    backend = &ostrel::install_null_backend();
    for (int32_t& v : host_i32) v = 0;
    for (float& v : host_f32) v = 0;
    req_seq = req_flags = req_w = req_h = 0;
    ostrel_jit_register_global_i32_array(ostrel_fnv1a("host_i32"), 0, host_i32, OSTREL_HOST_I32_COUNT);
    ostrel_jit_register_global_f32_array(ostrel_fnv1a("host_f32"), 0, host_f32, OSTREL_HOST_F32_COUNT);
    ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("host_req_seq"), &req_seq);
    ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("host_req_flags"), &req_flags);
    ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("host_req_window_w_px"), &req_w);
    ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("host_req_window_h_px"), &req_h);
    // set_window takes the title as an id, so the text has to be in the literal table for the
    // backend to receive it.
    ostrel_jit_upsert_string_literal(ostrel_fnv1a("Corvellamont"), "Corvellamont");
  }
  ostrel::NullBackend* backend = nullptr;
};

TEST_F(HostFrame, TheInputFrameLandsAtTheContractIndices) {
  ostrel::InputState input;
  input.pointer_count = 1;
  input.pointer_x = 12.5f;
  input.pointer_y = 30;
  input.pointer_down = true;
  input.pointer_clicked = true;
  input.window_width = 720;
  input.window_height = 1440;
  input.quit_requested = true;
  ASSERT_TRUE(ostrel::fill_input_frame(input));
  EXPECT_EQ(host_i32[7], 1);
  EXPECT_EQ(host_i32[9], 1);
  EXPECT_EQ(host_i32[545], 1);
  EXPECT_EQ(host_i32[547], 1);
  EXPECT_FLOAT_EQ(host_f32[0], 12.5f);
  EXPECT_FLOAT_EQ(host_f32[1], 30);
  EXPECT_FLOAT_EQ(host_f32[50], 720);
  EXPECT_FLOAT_EQ(host_f32[51], 1440);

  // The getters are checked against the same frame, so writer and readers have to agree on the
  // indices.
  EXPECT_EQ(get_pointer_count(), 1);
  EXPECT_FLOAT_EQ(get_pointer_x(0), 12.5f);
  EXPECT_FLOAT_EQ(get_pointer_y(0), 30);
  EXPECT_EQ(is_pointer_down(0), 1);
  EXPECT_EQ(is_pointer_clicked(0), 1);
  EXPECT_FLOAT_EQ(get_window_width(), 720);
  EXPECT_FLOAT_EQ(get_window_height(), 1440);
  EXPECT_EQ(is_quit_requested(), 1);
}

TEST_F(HostFrame, TheNextFrameReplacesEveryField) {
  ostrel::InputState pressed;
  pressed.pointer_count = 1;
  pressed.pointer_down = pressed.pointer_clicked = pressed.quit_requested = true;
  ostrel::fill_input_frame(pressed);
  // A default input state must write zeros over the old flags. Otherwise a click or quit request
  // would be seen again in the next frame.
  ostrel::fill_input_frame(ostrel::InputState{});
  EXPECT_EQ(get_pointer_count(), 0);
  EXPECT_EQ(is_pointer_clicked(0), 0);
  EXPECT_EQ(is_quit_requested(), 0);
}

TEST_F(HostFrame, PointersBeyondTheCountReadAsAbsent) {
  // A count of 1 makes pointer 0 the only valid one. The leftovers planted for pointer 1 must stay
  // hidden, and the indices -1 and 1000 must not turn into array offsets.
  host_i32[7] = 1;
  host_i32[545 + 4] = 1;  // stale data of pointer 1
  host_f32[6] = 99;
  EXPECT_EQ(is_pointer_down(1), 0);
  EXPECT_FLOAT_EQ(get_pointer_x(1), 0);
  EXPECT_EQ(is_pointer_down(-1), 0);
  EXPECT_FLOAT_EQ(get_pointer_x(1000), 0);
  // A negative count reads as 0 instead of being passed on.
  host_i32[7] = -3;
  EXPECT_EQ(get_pointer_count(), 0);
}

// Has its own suite name because it must run without the fixture's registrations, and gtest does
// not allow TEST and TEST_F in one suite.
TEST(HostFrameMissing, WithoutTheArraysNothingIsWrittenAndEverythingReadsZero) {
  ostrel::install_null_backend();
  ostrel::InputState input;
  input.pointer_count = 1;
  EXPECT_FALSE(ostrel::fill_input_frame(input));
  EXPECT_EQ(get_pointer_count(), 0);
  EXPECT_EQ(set_window(1, 1, 0), 0);
}

TEST_F(HostFrame, SetWindowWritesTheMailbox) {
  EXPECT_EQ(set_window(360, 720, ostrel_fnv1a("Corvellamont")), 1);
  EXPECT_EQ(req_w, 360);
  EXPECT_EQ(req_h, 720);
  EXPECT_EQ(req_flags, OSTREL_REQ_SIZE);
  EXPECT_EQ(req_seq, 1);
  EXPECT_EQ(ostrel::requested_window_title(), ostrel_fnv1a("Corvellamont"));
  EXPECT_EQ(set_window_mode(1), 1);
  // A new request is added to those still pending: the mode bit joins the size bit. Turning the
  // mode off removes only its own bit, while the counter goes up with each call.
  EXPECT_EQ(req_flags, OSTREL_REQ_SIZE | OSTREL_REQ_MODE_ON);
  EXPECT_EQ(req_seq, 2);
  EXPECT_EQ(set_window_mode(0), 1);
  EXPECT_EQ(req_flags, OSTREL_REQ_SIZE);
  EXPECT_EQ(req_seq, 3);
}

TEST_F(HostFrame, TheNullBackendTracesContractCallsInOrder) {
  set_window(360, 720, ostrel_fnv1a("Corvellamont"));
  fill_rect_px(1, 2, 3, 4, 0, 0, 0, 1);
  set_window_mode(1);
  ostrel_jit_global_i32_load(ostrel_fnv1a("host_req_seq"));  // record access is not traced
  ASSERT_EQ(backend->contract_calls.size(), 3u);
  EXPECT_EQ(backend->contract_calls[0].name, "set_window");
  // Arguments are recorded as doubles, which hold any 32-bit id exactly, so comparing for equality
  // is fine.
  EXPECT_EQ(backend->contract_calls[0].args,
            (std::vector<double>{360, 720, double(ostrel_fnv1a("Corvellamont"))}));
  EXPECT_EQ(backend->contract_calls[1].name, "fill_rect_px");
  EXPECT_EQ(backend->contract_calls[2].name, "set_window_mode");
  EXPECT_EQ(backend->count_contract_calls("set_window_mode"), 1);
}

TEST_F(HostFrame, TheRuntimeAppliesTheRequestsOnceAndClearsTheBits) {
  set_window(400, 800, ostrel_fnv1a("Corvellamont"));
  set_window_mode(1);
  EXPECT_TRUE(ostrel::apply_window_requests(*backend));
  EXPECT_EQ(backend->window_width, 400);
  EXPECT_EQ(backend->window_height, 800);
  EXPECT_EQ(backend->window_title, "Corvellamont");
  EXPECT_TRUE(backend->resizable);
  // Applying clears the bits but leaves the counter at 2, since it counts requests made and not
  // requests pending.
  EXPECT_EQ(req_flags, 0);
  EXPECT_EQ(req_seq, 2);

  // The number of backend calls is kept to show that a second apply without a new request does not
  // reach the backend at all.
  const size_t calls = backend->calls.size();
  EXPECT_FALSE(ostrel::apply_window_requests(*backend));
  EXPECT_EQ(backend->calls.size(), calls);

  // Switching the mode off sets no bit, as the mailbox test shows, yet it still has to be applied.
  // Pending work can therefore not be judged from req_flags alone.
  set_window_mode(0);
  EXPECT_TRUE(ostrel::apply_window_requests(*backend));
  EXPECT_FALSE(backend->resizable);
}

TEST_F(HostFrame, BitsTheModuleSetsItselfAreAppliedToo) {
  // The mailbox is written directly here, without set_window and without raising req_seq, so set
  // bits must be enough to trigger a request.
  req_w = 300;
  req_h = 500;
  req_flags = OSTREL_REQ_SIZE | OSTREL_REQ_MODE_ON | 64;
  EXPECT_TRUE(ostrel::apply_window_requests(*backend));
  EXPECT_EQ(backend->window_width, 300);
  EXPECT_TRUE(backend->resizable);
  EXPECT_EQ(req_flags, 64);  // bits the runtime does not know are left alone
}

}  // namespace
