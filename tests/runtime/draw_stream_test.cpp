/*
 * Emits drawing calls and reads back the one draw list that they fill, to pin down its limits,
 * order, clamping and refusals. A frame runs from begin_frame, which empties the list, to
 * end_frame, which marks it complete; the list can be read at each point in between. Text commands
 * take font, handle and size from registered records, so tests that draw text register these
 * first. The last test checks the alignment helpers, which need no frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/draw_stream.h"

namespace {

using ostrel::DrawKind;

class DrawStream : public ::testing::Test {
 protected:
  // Drop totals survive begin_frame, so the tests that expect exact totals rely on them being zero
  // once this has run.
  void SetUp() override { ostrel::install_null_backend(); }
  static const ostrel::DrawList& list() { return ostrel::draw_list(); }
};

// A text record the stream can read: single and a family of two.
int32_t run_font, run_handle;
float run_width, run_height;
int32_t family_font[2], family_handle[2];
float family_width[2], family_height[2];

// Registers the variables first and fills them afterwards: the runtime holds pointers, so later
// changes to a variable are seen without registering again.
void register_text_records() {
  const OstrelId single = ostrel_fnv1a("game.texts.play");
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a_extend(single, ".font"), &run_font);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a_extend(single, ".handle"), &run_handle);
  ostrel_jit_register_global_f32_ptr(ostrel_fnv1a_extend(single, ".width"), &run_width);
  ostrel_jit_register_global_f32_ptr(ostrel_fnv1a_extend(single, ".height"), &run_height);
  const OstrelId family = ostrel_fnv1a("game.texts.digits");
  ostrel_jit_register_global_i32_array(family, ostrel_fnv1a("font"), family_font, 2);
  ostrel_jit_register_global_i32_array(family, ostrel_fnv1a("handle"), family_handle, 2);
  ostrel_jit_register_global_f32_array(family, ostrel_fnv1a("width"), family_width, 2);
  ostrel_jit_register_global_f32_array(family, ostrel_fnv1a("height"), family_height, 2);
  run_font = 3, run_handle = 11, run_width = 28, run_height = 17;
  // Element 0 has a font but handle 0, which makes it undrawable on purpose; element 1 is
  // complete.
  family_font[0] = 3, family_handle[0] = 0, family_width[0] = 7, family_height[0] = 17;
  family_font[1] = 4, family_handle[1] = 12, family_width[1] = 7, family_height[1] = 21;
}

void rects(int n) {
  for (int i = 0; i < n; ++i) fill_rect_px(float(i), 0, 1, 1, 1, 0, 0, 1);
}
void lines(int n) {
  for (int i = 0; i < n; ++i) draw_line_px(0, 0, float(i), 1, 0, 1, 0, 1);
}
// The handle is 1 because a sprite with handle 0 is skipped and would not count towards the limit.
void sprites(int n) {
  for (int i = 0; i < n; ++i) emit_sprite_command(1, 0, 0, 8, 8, 0, 255);
}
// Needs register_text_records first; without a readable record nothing is emitted or counted.
void texts(int n) {
  for (int i = 0; i < n; ++i)
    draw_text_run_record(ostrel_fnv1a("game.texts.play"), -1, 0, 0, 0, 1, 1, 1, 1, 1);
}

TEST_F(DrawStream, EachLimitKeepsTheFirstCommandsAndCountsTheRest) {
  register_text_records();
  struct Case {
    const char* what;
    void (*emit)(int);
    int emitted;
    int32_t kept;
    // Pointers to members let one loop check a different pair of counters for each kind.
    int32_t ostrel::DrawList::*kept_field;
    int32_t ostrel::DrawList::*dropped_field;
  };
  const Case cases[] = {
      {"rectangles", rects, 20000, 10000, &ostrel::DrawList::shapes, &ostrel::DrawList::dropped_shapes},
      {"lines", lines, 10001, 10000, &ostrel::DrawList::shapes, &ostrel::DrawList::dropped_shapes},
      {"sprites", sprites, 5000, 4096, &ostrel::DrawList::sprites, &ostrel::DrawList::dropped_sprites},
      {"texts", texts, 3000, 2048, &ostrel::DrawList::texts, &ostrel::DrawList::dropped_texts},
  };
  for (const Case& c : cases) {
    // Each case gets its own frame, so its counts start at zero. For 20000 rectangles 10000 are
    // kept and 10000 dropped; for 10001 lines just one is dropped.
    begin_frame();
    c.emit(c.emitted);
    end_frame();
    EXPECT_EQ(list().*c.kept_field, c.kept) << c.what;
    EXPECT_EQ(list().*c.dropped_field, c.emitted - c.kept) << c.what;
    EXPECT_EQ(list().count, c.kept) << c.what;
    EXPECT_EQ(list().dropped_commands, c.emitted - c.kept) << c.what;
  }
}

TEST_F(DrawStream, LinesAndRectanglesShareOneLimit) {
  begin_frame();
  rects(6000);
  lines(6000);
  EXPECT_EQ(list().shapes, 10000);
  EXPECT_EQ(list().dropped_shapes, 2000);
  // The 6000 rectangles leave room for 4000 lines, so the last slot holds a line and the other
  // 2000 lines are dropped. What came first is kept.
  EXPECT_EQ(list().commands[9999].kind, DrawKind::Line);
}

TEST_F(DrawStream, EveryKindAtItsLimitFillsTheWholeStream) {
  register_text_records();
  begin_frame();
  rects(10000);
  sprites(4096);
  texts(2048);
  // 10000 shapes, 4096 sprites and 2048 texts add up to 16144, the whole stream, so no kind can be
  // crowded out by the others before its own limit.
  EXPECT_EQ(list().count, OSTREL_MAX_COMMANDS_PER_FRAME);
  EXPECT_EQ(list().dropped_commands, 0);
  rects(1);
  sprites(2);
  texts(3);
  EXPECT_EQ(list().count, OSTREL_MAX_COMMANDS_PER_FRAME);
  // One rectangle, two sprites and three texts beyond the limits give 6 drops, in the frame's
  // counter as well as in the running total.
  EXPECT_EQ(list().dropped_commands, 6);
  EXPECT_EQ(ostrel::draw_drop_totals().commands, 6);
}

TEST_F(DrawStream, BeginFrameStartsAnEmptyListAndTheTotalsKeepCounting) {
  begin_frame();
  rects(10005);
  end_frame();
  begin_frame();
  EXPECT_EQ(list().count, 0);
  EXPECT_EQ(list().dropped_shapes, 0);
  EXPECT_FALSE(list().complete);
  rects(10003);
  end_frame();
  EXPECT_TRUE(list().complete);
  // 5 rectangles dropped in the first frame and 3 in the second: the list's own counter starts
  // again, the total does not.
  EXPECT_EQ(ostrel::draw_drop_totals().shapes, 8);
}

TEST_F(DrawStream, CommandsKeepTheirOrderAndArguments) {
  begin_frame();
  clear_frame(0.1f, 0.2f, 0.3f, 1.0f);
  fill_rect_px(1, 2, 3, 4, 0.5f, 0.6f, 0.7f, 0.8f);
  draw_line_px(5, 6, 7, 8, 1, 0, 0, 1);
  emit_sprite_command(9, 10, 11, 12, 13, 90, 300);
  end_frame();
  // Four calls but three commands: the clear colour is stored on the list itself and takes no
  // slot.
  ASSERT_EQ(list().count, 3);
  EXPECT_FLOAT_EQ(list().clear_b, 0.3f);
  const ostrel::DrawCommand& rect = list().commands[0];
  EXPECT_EQ(rect.kind, DrawKind::Rect);
  EXPECT_FLOAT_EQ(rect.h, 4);
  EXPECT_FLOAT_EQ(rect.a, 0.8f);
  const ostrel::DrawCommand& line = list().commands[1];
  EXPECT_EQ(line.kind, DrawKind::Line);
  EXPECT_FLOAT_EQ(line.w, 7);  // x2
  const ostrel::DrawCommand& sprite = list().commands[2];
  EXPECT_EQ(sprite.kind, DrawKind::Sprite);
  EXPECT_EQ(sprite.handle, 9);
  EXPECT_EQ(sprite.rotation, 90);
  EXPECT_EQ(sprite.alpha, 255);  // clamped
}

TEST_F(DrawStream, TextRunsReadFontAndHandleFromTheRecord) {
  register_text_records();
  begin_frame();
  draw_text_run_record(ostrel_fnv1a("game.texts.play"), -1, 0, 5, 6, 1, 0.5f, 0, 1, 1);
  // Index 1 of a family of 2. The values expected below differ from the single record's, so
  // reading the wrong record or element would show.
  draw_text_run_record(ostrel_fnv1a("game.texts.digits"), 1, 2, 7, 8, 1, 1, 1, 1, 1);
  ASSERT_EQ(list().count, 2);
  EXPECT_EQ(list().commands[0].font, 3);
  EXPECT_EQ(list().commands[0].handle, 11);
  EXPECT_FLOAT_EQ(list().commands[0].x, 5);
  EXPECT_FLOAT_EQ(list().commands[0].w, 28);
  EXPECT_FLOAT_EQ(list().commands[0].g, 0.5f);
  EXPECT_EQ(list().commands[1].font, 4);
  EXPECT_EQ(list().commands[1].handle, 12);
  EXPECT_FLOAT_EQ(list().commands[1].h, 21);
}

TEST_F(DrawStream, ATextRunCarriesItsScaleAndTheExtentItIsShownAt) {
  register_text_records();
  struct Case {
    float scale;
    bool kept;
    float shown;  // the scale the command carries
  };
  // Scales above 16 are held at 16, so 40 gives a width of 28 x 16 = 448 and a height of 17 x 16 =
  // 272. Zero, negative and NaN scales add no command at all.
  const Case cases[] = {{1.0f, true, 1.0f},          {2.0f, true, 2.0f},  {0.8333f, true, 0.8333f},
                        {40.0f, true, 16.0f},        {0.0f, false, 0.0f}, {-1.0f, false, 0.0f},
                        {std::nanf(""), false, 0.0f}};
  for (const Case& c : cases) {
    begin_frame();
    draw_text_run_record(ostrel_fnv1a("game.texts.play"), -1, 0, 5, 6, 1, 1, 1, 1, c.scale);
    ASSERT_EQ(list().count, c.kept ? 1 : 0) << c.scale;
    if (!c.kept) continue;
    const ostrel::DrawCommand& text = list().commands[0];
    EXPECT_FLOAT_EQ(text.scale, c.shown);
    EXPECT_FLOAT_EQ(text.x, 5);  // the position is already in window pixels
    EXPECT_FLOAT_EQ(text.w, 28 * c.shown);
    EXPECT_FLOAT_EQ(text.h, 17 * c.shown);
  }
}

TEST_F(DrawStream, AFrameKeepsItsCanvasAndASenselessOneLeavesTheWholeWindow) {
  const float nan = std::nanf("");
  struct Case {
    float x, y, w, h, scale;
    bool kept;
    float line_width;
  };
  // A kept canvas sets the line width to its scale, held between 1 and 16: 0.8333 gives 1, 1.389
  // stays and 40 gives 16. A size or scale that is zero, negative, NaN or absurdly large refuses
  // the canvas and leaves the line width at 1.
  const Case cases[] = {
      {460, 0, 360, 720, 1, true, 1},     {0, 0, 720, 1440, 2, true, 2},
      {0, 0, 300, 600, 0.8333f, true, 1}, {20.5f, 0, 500, 1000, 1.389f, true, 1.389f},
      {0, 0, 5760, 11520, 40, true, 16},  {0, 0, 0, 720, 1, false, 1},
      {0, 0, 360, -720, 1, false, 1},     {0, 0, 360, 720, 0, false, 1},
      {0, 0, 360, 720, -2, false, 1},     {nan, 0, 360, 720, 1, false, 1},
      {0, 0, 360, 720, nan, false, 1},    {0, 0, 1.0e9f, 720, 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << " at " << c.scale);
    // Clears the canvas of the case before, so a refused one cannot pass or fail on old values.
    begin_frame();
    set_canvas_px(c.x, c.y, c.w, c.h, c.scale);
    EXPECT_EQ(list().has_canvas, c.kept);
    EXPECT_FLOAT_EQ(list().line_width, c.line_width);
    if (c.kept) {
      EXPECT_FLOAT_EQ(list().canvas_x, c.x);
      EXPECT_FLOAT_EQ(list().canvas_y, c.y);
      EXPECT_FLOAT_EQ(list().canvas_w, c.w);
      EXPECT_FLOAT_EQ(list().canvas_h, c.h);
    }
  }
  // The next frame starts without one, and the null backend keeps what it painted.
  ostrel::NullBackend& backend = ostrel::install_null_backend();
  begin_frame();
  set_canvas_px(460, 0, 360, 720, 2);
  end_frame();
  backend.paint(list());
  // Starting a new frame wipes the shared list, so the checks on backend.frames below prove that
  // paint took its own copy.
  begin_frame();
  EXPECT_FALSE(list().has_canvas);
  EXPECT_FLOAT_EQ(list().line_width, 1);
  ASSERT_EQ(backend.frames.size(), 1u);
  EXPECT_TRUE(backend.frames[0].has_canvas);
  EXPECT_FLOAT_EQ(backend.frames[0].canvas[0], 460);
  EXPECT_FLOAT_EQ(backend.frames[0].canvas[3], 720);
  EXPECT_FLOAT_EQ(backend.frames[0].line_width, 2);
}

TEST_F(DrawStream, NothingIsDrawnWithoutAFontAndAHandle) {
  register_text_records();
  begin_frame();
  draw_text_run_record(ostrel_fnv1a("game.texts.digits"), 0, 2, 0, 0, 1, 1, 1, 1, 1);  // handle 0
  draw_text_run_record(ostrel_fnv1a("game.texts.digits"), 2, 2, 0, 0, 1, 1, 1, 1, 1);  // no element
  draw_text_run_record(ostrel_fnv1a("game.texts.none"), -1, 0, 0, 0, 1, 1, 1, 1, 1);
  // Takes effect at once through the registered pointer; the handle is still 11, so the missing
  // font alone stops the run.
  run_font = 0;
  draw_text_run_record(ostrel_fnv1a("game.texts.play"), -1, 0, 0, 0, 1, 1, 1, 1, 1);
  emit_sprite_command(0, 0, 0, 1, 1, 0, 255);
  EXPECT_EQ(list().count, 0);
  // Skipped calls are not drops: the counter is for commands that found no room.
  EXPECT_EQ(list().dropped_commands, 0);
}

TEST(Align, StartCentreEndAndAnythingElseAsStart) {
  struct Case {
    int32_t mode;
    float expected;
  };
  // For a box at 10 of length 100 and an item of 30: start gives 10, centre 10 + (100 - 30) / 2 =
  // 45, end 10 + 100 - 30 = 80.
  const Case cases[] = {
      {OSTREL_ALIGN_START, 10}, {OSTREL_ALIGN_CENTER, 45}, {OSTREL_ALIGN_END, 80}, {3, 10}, {-1, 10}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(align_on_x_axis(10, 100, 30, c.mode), c.expected) << c.mode;
    EXPECT_FLOAT_EQ(align_on_y_axis(10, 100, 30, c.mode), c.expected) << c.mode;
  }
  // The offset is not held at the box's edge: (10 - 30) / 2 = -10, so the item sticks out equally
  // on both sides.
  EXPECT_FLOAT_EQ(align_on_x_axis(0, 10, 30, OSTREL_ALIGN_CENTER), -10);  // wider than the box
}

}  // namespace
