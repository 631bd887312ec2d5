/*
 * Collects one frame's drawing calls into a single static list and counts what the limits refuse.
 * begin_frame empties the list, each drawing call takes a slot from append() and fills it, and
 * end_frame marks the list complete; the order of calls is the order of the commands. The host
 * reads the result through draw_list(). Text commands take their handles and size from the record
 * that ostrel_jit_text_run_load_from fills, so that load must come first. The align functions are
 * plain arithmetic and leave the list alone.
 */
#include "ostrel/runtime/draw_stream.h"

#include <algorithm>

#include "ostrel/abi.h"
#include "ostrel/runtime/contract_trace.h"

namespace ostrel {

namespace {

// Static: at 16144 commands the list is too big for a stack and is never
// reallocated, so a frame costs no allocation.
DrawList list;
// Not touched by begin_list(), so the counts run on across frames until reset_draw_stream().
DrawDropTotals totals;

void begin_list() {
  // Old commands stay in the array; a zero count is what makes them unused, and append() clears
  // each slot before it is used again.
  list.count = 0;
  list.shapes = 0;
  list.sprites = 0;
  list.texts = 0;
  list.clear_r = 0;
  list.clear_g = 0;
  list.clear_b = 0;
  list.clear_a = 1;
  list.has_canvas = false;
  list.canvas_x = list.canvas_y = list.canvas_w = list.canvas_h = 0;
  list.line_width = 1;
  list.dropped_shapes = 0;
  list.dropped_sprites = 0;
  list.dropped_texts = 0;
  list.dropped_commands = 0;
  list.complete = false;
}

// A free slot for a command of this kind, or null after counting the drop.
DrawCommand* append(DrawKind kind) {
  int32_t* kept = nullptr;
  int32_t* dropped = nullptr;
  int64_t* total = nullptr;
  int32_t limit = 0;
  // Rectangles and lines share one limit, sprites and texts have their own. Each kind must set all
  // three pointers, which are dereferenced right after; a new DrawKind needs a case here.
  switch (kind) {
    case DrawKind::Rect:
    case DrawKind::Line:
      kept = &list.shapes, dropped = &list.dropped_shapes, total = &totals.shapes;
      limit = OSTREL_MAX_SHAPES_PER_FRAME;
      break;
    case DrawKind::Sprite:
      kept = &list.sprites, dropped = &list.dropped_sprites, total = &totals.sprites;
      limit = OSTREL_MAX_SPRITES_PER_FRAME;
      break;
    case DrawKind::Text:
      kept = &list.texts, dropped = &list.dropped_texts, total = &totals.texts;
      limit = OSTREL_MAX_TEXTS_PER_FRAME;
      break;
  }
  // A drop at the kind's own limit counts twice, under the kind and under commands.
  if (*kept >= limit) {
    ++*dropped;
    ++*total;
    ++list.dropped_commands;
    ++totals.commands;
    return nullptr;
  }
  // A drop at the overall limit counts under commands only, so that count can exceed the sum of
  // the kinds: two rectangles over their limit and one sprite refused here give 2 shapes, 0
  // sprites and 3 commands.
  if (list.count >= OSTREL_MAX_COMMANDS_PER_FRAME) {
    ++list.dropped_commands;
    ++totals.commands;
    return nullptr;
  }
  ++*kept;
  // The slot may hold a command of an earlier frame. Clearing it gives the fields a kind leaves
  // unset the same bytes every time, which same_picture() relies on when it compares commands with
  // memcmp.
  DrawCommand* command = &list.commands[list.count++];
  *command = DrawCommand{};
  command->kind = kind;
  return command;
}

void set_colour(DrawCommand& command, float r, float g, float b, float a) {
  command.r = r;
  command.g = g;
  command.b = b;
  command.a = a;
}

}  // namespace

// This is the live list, not a copy: the next begin_frame empties it under whoever holds the
// reference. keep_picture() copies what must last longer.
const DrawList& draw_list() { return list; }

DrawDropTotals draw_drop_totals() { return totals; }

void reset_draw_stream() {
  begin_list();
  totals = DrawDropTotals{};
}

}  // namespace ostrel

extern "C" {

void begin_frame(void) {
  ostrel::trace_call("begin_frame");
  ostrel::begin_list();
}

void clear_frame(float r, float g, float b, float a) {
  ostrel::trace_call("clear_frame", {double(r), double(g), double(b), double(a)});
  // A setting, not a command: the last call in a frame wins wherever it stands among the drawing
  // calls, and one made before begin_frame is lost.
  ostrel::list.clear_r = r;
  ostrel::list.clear_g = g;
  ostrel::list.clear_b = b;
  ostrel::list.clear_a = a;
}

void end_frame(void) {
  ostrel::trace_call("end_frame");
  ostrel::list.complete = true;
}

void set_canvas_px(float x, float y, float width, float height, float scale) {
  ostrel::trace_call("set_canvas_px", {double(x), double(y), double(width), double(height), double(scale)});
  // Far beyond any window, and no NaN: what fails this keeps the whole window.
  const auto sane = [](float v) { return v > -1.0e6f && v < 1.0e6f; };
  // The tests are written as !(v > 0) because any comparison with NaN is false, so NaN is refused
  // as well. A refused call changes nothing, so a canvas set earlier in the same frame stays.
  if (!sane(x) || !sane(y) || !sane(width) || !sane(height) || !(width > 0.0f) || !(height > 0.0f) ||
      !(scale > 0.0f)) {
    return;
  }
  ostrel::list.has_canvas = true;
  ostrel::list.canvas_x = x;
  ostrel::list.canvas_y = y;
  ostrel::list.canvas_w = width;
  ostrel::list.canvas_h = height;
  // A scale of 0.5 gives a width of 1, 2.5 stays 2.5, and 40 gives 16. Infinity passes the test
  // above and also ends at 16.
  ostrel::list.line_width = std::clamp(scale, 1.0f, ostrel::kMaxTextScale);
}

void fill_rect_px(float x, float y, float w, float h, float r, float g, float b, float a) {
  ostrel::trace_call("fill_rect_px", {double(x), double(y), double(w), double(h), double(r), double(g),
                                      double(b), double(a)});
  ostrel::DrawCommand* command = ostrel::append(ostrel::DrawKind::Rect);
  if (command == nullptr) return;
  command->x = x;
  command->y = y;
  command->w = w;
  command->h = h;
  ostrel::set_colour(*command, r, g, b, a);
}

void draw_line_px(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  ostrel::trace_call("draw_line_px", {double(x1), double(y1), double(x2), double(y2), double(r), double(g),
                                      double(b), double(a)});
  ostrel::DrawCommand* command = ostrel::append(ostrel::DrawKind::Line);
  if (command == nullptr) return;
  command->x = x1;
  command->y = y1;
  command->w = x2;
  command->h = y2;
  ostrel::set_colour(*command, r, g, b, a);
}

void emit_sprite_command(int32_t handle, float x, float y, float w, float h, int32_t rotation,
                         int32_t alpha) {
  ostrel::trace_call("emit_sprite_command", {double(handle), double(x), double(y), double(w), double(h),
                                             double(rotation), double(alpha)});
  // Failed sprite loads record the handle 0, so the module can draw such a record without checking
  // it.
  if (handle <= 0) return;  // nothing loaded: nothing to paint, nothing to count
  ostrel::DrawCommand* command = ostrel::append(ostrel::DrawKind::Sprite);
  if (command == nullptr) return;
  command->handle = handle;
  command->x = x;
  command->y = y;
  command->w = w;
  command->h = h;
  command->rotation = rotation;
  // Held to the range DrawCommand states: -5 becomes 0 and 300 becomes 255.
  command->alpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
  ostrel::set_colour(*command, 1, 1, 1, 1);
}

void draw_text_run_record(OstrelId table, int32_t index, int32_t count, float x, float y, float r, float g,
                          float b, float a, float scale) {
  ostrel::trace_call("draw_text_run_record",
                     {double(table), double(index), double(count), double(x), double(y), double(r), double(g),
                      double(b), double(a), double(scale)});
  (void)count;  // the family size travels along for the module's sake only
  int32_t font = 0, handle = 0;
  float width = 0, height = 0;
  // A negative index means a single record, found by extended ids as store_i32 and store_f32 write
  // it. The values are copied into the command, so a later reload of the record does not alter
  // what is already in the list.
  if (index < 0) {
    font = ostrel_jit_global_i32_load(ostrel_fnv1a_extend(table, ".font"));
    handle = ostrel_jit_global_i32_load(ostrel_fnv1a_extend(table, ".handle"));
    width = ostrel_jit_global_f32_load(ostrel_fnv1a_extend(table, ".width"));
    height = ostrel_jit_global_f32_load(ostrel_fnv1a_extend(table, ".height"));
  } else {
    font = ostrel_jit_global_i32_array_load(table, ostrel_fnv1a("font"), index);
    handle = ostrel_jit_global_i32_array_load(table, ostrel_fnv1a("handle"), index);
    width = ostrel_jit_global_f32_array_load(table, ostrel_fnv1a("width"), index);
    height = ostrel_jit_global_f32_array_load(table, ostrel_fnv1a("height"), index);
  }
  if (font <= 0 || handle <= 0) return;
  if (!(scale > 0.0f)) return;  // also NaN: nothing to show, nothing to count
  // Capped before the extent is worked out, so box and scale agree: a run 100 wide at scale 20 is
  // stored with scale 16 and w 1600.
  if (scale > ostrel::kMaxTextScale) scale = ostrel::kMaxTextScale;
  ostrel::DrawCommand* command = ostrel::append(ostrel::DrawKind::Text);
  if (command == nullptr) return;
  command->font = font;
  command->handle = handle;
  command->x = x;
  command->y = y;
  command->w = width * scale;
  command->h = height * scale;
  command->scale = scale;
  ostrel::set_colour(*command, r, g, b, a);
}

// With start 10, extent 100 and size 30, centre gives 45, end gives 80 and any other value gives
// 10. A size above the extent overhangs: at 120, centre gives 0 and end gives -10.
static float align_on_axis(float start, float extent, float size, int32_t align) {
  switch (align) {
    case OSTREL_ALIGN_CENTER:
      return start + (extent - size) / 2.0f;
    case OSTREL_ALIGN_END:
      return start + extent - size;
    default:
      return start;
  }
}

float align_on_x_axis(float start, float extent, float size, int32_t align) {
  ostrel::trace_call("align_on_x_axis", {double(start), double(extent), double(size), double(align)});
  return align_on_axis(start, extent, size, align);
}

float align_on_y_axis(float start, float extent, float size, int32_t align) {
  ostrel::trace_call("align_on_y_axis", {double(start), double(extent), double(size), double(align)});
  return align_on_axis(start, extent, size, align);
}

}  // extern "C"
