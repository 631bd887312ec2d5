// The drawing primitives seen through the commands they hand the platform:
// window pixels through a scaled and offset layout, the sprite size guard,
// text alignment and numbers composed from the digit runs.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/app/input_layout.h"
#include "game/binding.h"
#include "game/view/assets.h"
#include "game/view/palette.h"
#include "game/view/panels.h"
#include "game/view/primitives.h"
#include "game/view/text.h"
#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"

namespace {

using game::RecordRef;

// With these values a canvas point (10, 20) lands on window pixel (10 * 2 + 10, 20 * 2 + 5) = (30,
// 45). The two offsets differ, so a mix-up of the axes changes the result.
constexpr float kScale = 2.0f;
constexpr float kOffsetX = 10.0f;
constexpr float kOffsetY = 5.0f;
// Must stay distinct from the digits 0 to 9 and from -1, which TextAt keeps for every other run.
constexpr int32_t kPercent = -2;  // stands for the percent sign in a run list

// A text command read back in canvas units.
struct TextAt {
  int32_t digit;  // the digit, kPercent for the sign, -1 for any other run
  float x, y;
  // Compares the floats exactly. That holds because the expected positions are whole or half
  // units, which pass through a scale of 2 and whole offsets without rounding.
  bool operator==(const TextAt&) const = default;
};

// Sits in the same namespace as TextAt so that gtest finds it by argument lookup and prints the
// fields of a mismatched run.
std::ostream& operator<<(std::ostream& out, const TextAt& run) {
  return out << "{" << run.digit << ", " << run.x << ", " << run.y << "}";
}

class Primitives : public testing::Test {
 protected:
  // Runs before each test. The layout and record globals outlive a single fixture, and some tests
  // overwrite them (a zero offset, a zero handle), so every value a test may change has to be set
  // again here.
  void SetUp() override {
    backend_ = &ostrel::install_null_backend();
    game::bind_runtime_globals();
    game__layout_scale = kScale;
    game__layout_x = kOffsetX;
    game__layout_y = kOffsetY;
    // Proportional digits: each one a different width, so a pen that
    // advances by the wrong digit shows.
    for (int32_t d = 0; d < 10; ++d) {
      // Digit d gets handle 100 + d and width 6 + d, so 0 is 6 wide and 9 is 15 wide. The pen
      // positions expected further down are all worked out from these widths.
      game__texts__digits__font[d] = 1;
      game__texts__digits__handle[d] = 100 + d;
      game__texts__digits__width[d] = 6.0f + static_cast<float>(d);
      game__texts__digits__height[d] = 20.0f;
    }
    game__texts__percent__font = 1;
    game__texts__percent__handle = 200;
    game__texts__percent__width = 12.0f;
    game__texts__percent__height = 16.0f;
    game__texts__cancel__font = 1;
    game__texts__cancel__handle = 201;
    game__texts__cancel__width = 100.0f;
    game__texts__cancel__height = 20.0f;
    game__texts__play__handle = 0;  // a run the platform could not make
    // The width and height given here are the limits that the size guard tests lean on: the bar
    // sprites accept at most 64 by 8, and the trail below at most 360 by 24.
    set_sprite(game__sprites__bar_track__handle, game__sprites__bar_track__width,
               game__sprites__bar_track__height, 7, 64, 8);
    set_sprite(game__sprites__bar_health__handle, game__sprites__bar_health__width,
               game__sprites__bar_health__height, 8, 64, 8);
    set_sprite(game__sprites__cooldown_stopwatch__handle, game__sprites__cooldown_stopwatch__width,
               game__sprites__cooldown_stopwatch__height, 9, 64, 64);
    set_sprite(game__sprites__opening_art__handle, game__sprites__opening_art__width,
               game__sprites__opening_art__height, 10, 360, 720);
    set_sprite(game__sprites__move_trail__handle, game__sprites__move_trail__width,
               game__sprites__move_trail__height, 11, 360, 24);
    // Only element 1 of the family gets a record; the sprite size test relies on element 2 being
    // left without one.
    game__sprites__pieces__handle[1] = 12;
    game__sprites__pieces__width[1] = 72;
    game__sprites__pieces__height[1] = 72;
    // Comes last so that a test starts with an empty log, whatever the setup itself recorded.
    backend_->contract_calls.clear();
  }

  // The first three parameters are references to the bound globals and are written in place; the
  // last three are the values, in the same order.
  static void set_sprite(int32_t& handle, int32_t& width, int32_t& height, int32_t h, int32_t w, int32_t ht) {
    handle = h;
    width = w;
    height = ht;
  }

  // Returns copies of the arguments in call order, so a result stays valid after clear() empties
  // the log.
  std::vector<std::vector<double>> args_of(const std::string& name) const {
    std::vector<std::vector<double>> out;
    for (const ostrel::NullCall& call : backend_->contract_calls) {
      if (call.name == name) out.push_back(call.args);
    }
    return out;
  }

  // Inverts the layout mapping: pixel 30 gives (30 - 10) / 2 = 10. It uses the constants and not
  // the live globals, so it only holds while the layout is as SetUp left it; a test that moves the
  // layout has to compare raw pixels.
  static double canvas_x(double px) { return (px - kOffsetX) / kScale; }
  static double canvas_y(double py) { return (py - kOffsetY) / kScale; }

  // Every text command in order, in canvas units.
  std::vector<TextAt> runs() const {
    std::vector<TextAt> out;
    // In a text command, argument 0 is the hashed record name, 1 the element within a family, 3
    // and 4 the window position, 5 to 8 the colour and alpha, and 9 the scale.
    for (const std::vector<double>& a : args_of("draw_text_run_record")) {
      int32_t digit = -1;
      // The element index is taken as the digit only when the record is the digit family; for
      // other records it would be misleading, so they keep -1.
      if (static_cast<OstrelId>(a[0]) == ostrel_fnv1a("game.texts.digits"))
        digit = static_cast<int32_t>(a[1]);
      if (static_cast<OstrelId>(a[0]) == ostrel_fnv1a("game.texts.percent")) digit = kPercent;
      out.push_back({digit, static_cast<float>(canvas_x(a[3])), static_cast<float>(canvas_y(a[4]))});
    }
    return out;
  }

  std::vector<int32_t> digits_drawn() const {
    std::vector<int32_t> out;
    for (const TextAt& run : runs()) out.push_back(run.digit);
    return out;
  }

  // Sprite boxes in canvas units: x, y, w, h, rotation, alpha.
  std::vector<std::vector<double>> sprite_boxes() const {
    std::vector<std::vector<double>> out;
    // Each entry begins with the sprite handle, which puts x at index 1, the length at 3 and the
    // rotation at 5. Sizes are divided by the scale alone, since the offset moves a box without
    // resizing it.
    for (const std::vector<double>& a : args_of("emit_sprite_command")) {
      out.push_back({a[0], canvas_x(a[1]), canvas_y(a[2]), a[3] / kScale, a[4] / kScale, a[5], a[6]});
    }
    return out;
  }

  // The log grows until it is emptied, so a test calls this between cases to keep earlier commands
  // out of the next comparison.
  void clear() { backend_->contract_calls.clear(); }

  ostrel::NullBackend* backend_ = nullptr;
};

TEST_F(Primitives, ShapesMapThroughTheLayoutWithTheirColourUnchanged) {
  game::fill_rect(10, 20, 30, 40, 0.1f, 0.2f, 0.3f, 0.4f);
  game::draw_line(1, 2, 3, 4, 0.5f, 0.6f, 0.7f, 0.8f);
  const auto rects = args_of("fill_rect_px");
  ASSERT_EQ(rects.size(), 1u);
  // The position is scaled and offset, (30, 45), while the size is only scaled, 30 by 40 becoming
  // 60 by 80.
  EXPECT_EQ(rects[0], (std::vector<double>{30, 45, 60, 80, 0.1f, 0.2f, 0.3f, 0.4f}));
  const auto lines = args_of("draw_line_px");
  ASSERT_EQ(lines.size(), 1u);
  // Both ends of a line are positions, so both take the offset: (1, 2) becomes (12, 9) and (3, 4)
  // becomes (16, 13).
  EXPECT_EQ(lines[0], (std::vector<double>{12, 9, 16, 13, 0.5f, 0.6f, 0.7f, 0.8f}));

  // The layout is read afresh on every call.
  game__layout_x = 0;
  game__layout_y = 0;
  clear();
  game::fill_rect(10, 20, 30, 40, 1, 1, 1, 1);
  EXPECT_EQ(args_of("fill_rect_px")[0], (std::vector<double>{20, 40, 60, 80, 1, 1, 1, 1}));
}

TEST_F(Primitives, ASpriteIsDrawnOnlyWithinTheSizeItsRecordReports) {
  struct Case {
    float w, h;
    bool drawn;
  };
  // The record is 64 by 8. A request equal to it is still drawn, and exceeding either side alone
  // is enough to refuse it.
  const Case cases[] = {{64, 8, true}, {40, 6, true}, {65, 8, false}, {64, 8.5f, false}};
  for (const Case& c : cases) {
    clear();
    game::draw_sprite(game::sprites::bar_track(), 3, 4, c.w, c.h);
    const auto boxes = sprite_boxes();
    ASSERT_EQ(boxes.size(), c.drawn ? 1u : 0u) << c.w << " x " << c.h;
    if (c.drawn) {
      EXPECT_EQ(boxes[0], (std::vector<double>{7, 3, 4, c.w, c.h, 0, 255}));
    }
  }
  // A family element reads its own element's record.
  clear();
  game::draw_sprite_rotated(game::sprites::pieces(1), 5, 6, 72, 72, 90, 128);
  game::draw_sprite(game::sprites::pieces(2), 5, 6, 8, 8);  // never loaded
  EXPECT_EQ(sprite_boxes(), (std::vector<std::vector<double>>{{12, 5, 6, 72, 72, 90, 128}}));

  // The size globals still say 64 by 8 and the request is only 1 by 1, so the zero handle alone
  // must stop the draw.
  game__sprites__bar_track__handle = 0;
  clear();
  game::draw_sprite(game::sprites::bar_track(), 0, 0, 1, 1);
  EXPECT_TRUE(sprite_boxes().empty());
}

TEST_F(Primitives, DirectionsSnapToTheLinesOfTheMoves) {
  struct Case {
    float dx, dy;
    int32_t degrees;
  };
  // The pairs bracket each switch. Ratios of 20/13 = 1.54 and 30/20 = 1.5 still snap to the
  // diagonal, while 20/12 = 1.67 goes to the two-to-one line, 180 - 27 = 153. A tiny dx counts as
  // vertical even when dy is just as small, which is why (0.2, 0.2) and (0, 0) give 90 and not 45
  // or 0.
  const Case cases[] = {{10, 0, 0},       {-10, 0, 180}, {10, 0.3f, 0},  {0, 5, 90},     {0.4f, -5, -90},
                        {0.2f, 0.2f, 90}, {10, 10, 45},  {10, -20, -63}, {-10, 5, 153},  {-10, -10, -135},
                        {0, 0, 90},       {20, 13, 45},  {20, 30, 45},   {-20, 12, 153}, {-10, -30, -117}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::quantize_direction_degrees(c.dx, c.dy), c.degrees) << c.dx << ", " << c.dy;
  }
  EXPECT_EQ(game::abs_f32(-2.5f), 2.5f);
  EXPECT_EQ(game::abs_f32(3.0f), 3.0f);
}

TEST_F(Primitives, ASegmentIsABandCentredOnItsMidpoint) {
  // The ends are 1 apart, so the length is raised to 2. Around the midpoint (0.5, 0) that puts the
  // box at x = 0.5 - 1 and y = 0 - 10 / 2.
  game::draw_sprite_segment(game::sprites::move_trail(), 0, 0, 1, 0, 10, 200);
  auto boxes = sprite_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], (std::vector<double>{11, -0.5, -5, 2, 10, 0, 200})) << "at least 2 long";

  // A knight-free diagonal: the octagonal length, turned along the move.
  clear();
  game::draw_sprite_segment(game::sprites::move_trail(), 33, 133, 75, 175, 24, 255);
  boxes = sprite_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The ends are 42 apart on both axes, and the length is 42 * 1.35 = 56.7, not the true 59.4. The
  // box itself is stated unrotated around the midpoint (54, 154), and the angle is passed
  // separately.
  EXPECT_NEAR(boxes[0][3], 56.7, 1e-4);
  EXPECT_NEAR(boxes[0][1], 54 - 56.7 / 2, 1e-4);
  EXPECT_EQ(boxes[0][2], 154 - 12);
  EXPECT_EQ(boxes[0][5], 45);

  // Longer than the sprite's width or thicker than its height: not drawn.
  clear();
  // The trail sprite is 360 by 24, so each call breaks one limit by a single unit: a length of
  // 361, then a thickness of 25.
  game::draw_sprite_segment(game::sprites::move_trail(), 0, 0, 361, 0, 10, 255);
  game::draw_sprite_segment(game::sprites::move_trail(), 0, 0, 100, 0, 25, 255);
  EXPECT_TRUE(sprite_boxes().empty());
}

TEST_F(Primitives, GaugesDrawTheTrackAndTheClampedFill) {
  // The caller names only the fill sprite; the track, handle 7, is drawn by the gauge itself and
  // comes first so that the fill lies on top. The fraction 1.7 is clamped to 1, giving a fill as
  // long as the track.
  game::draw_horizontal_bar(game::sprites::bar_health(), 10, 20, 60, 8, 1.7f);
  EXPECT_EQ(sprite_boxes(),
            (std::vector<std::vector<double>>{{7, 10, 20, 60, 8, 0, 255}, {8, 10, 20, 60, 8, 0, 255}}));
  // Nothing to fill means no fill command at all, not one of zero length.
  for (float fraction : {0.0f, -0.3f}) {
    clear();
    game::draw_horizontal_bar(game::sprites::bar_health(), 10, 20, 60, 8, fraction);
    EXPECT_EQ(sprite_boxes(), (std::vector<std::vector<double>>{{7, 10, 20, 60, 8, 0, 255}})) << fraction;
  }
  clear();
  game::draw_horizontal_bar(game::sprites::bar_health(), 10, 20, 60, 8, 0.25f);
  // The fill keeps the left edge and shortens from the right: 60 * 0.25 = 15.
  EXPECT_EQ(sprite_boxes()[1], (std::vector<double>{8, 10, 20, 15, 8, 0, 255}));

  clear();
  // The bar is drawn lying down and turned by -90 about its centre. The box centre is (104, 220),
  // so the 40 by 8 track starts at (84, 216). The half fill is 20 long and covers y 220 to 240,
  // the lower half; its centre is (104, 230) and its box starts at (94, 226).
  game::draw_vertical_bar(game::sprites::bar_health(), 100, 200, 8, 40, 0.5f);
  EXPECT_EQ(sprite_boxes(),
            (std::vector<std::vector<double>>{{7, 84, 216, 40, 8, -90, 255}, {8, 94, 226, 20, 8, -90, 255}}));

  // A track longer than its sprite is refused while a short fill still shows.
  clear();
  // The size guard applies to each sprite separately: 112 exceeds the 64 of the track, while the
  // fill is 112 * 0.5 = 56 and fits.
  game::draw_horizontal_bar(game::sprites::bar_health(), 0, 0, 112, 8, 0.5f);
  EXPECT_EQ(sprite_boxes(), (std::vector<std::vector<double>>{{8, 0, 0, 56, 8, 0, 255}}));
}

TEST_F(Primitives, TextIsShownAtTheLayoutScaleAndAlignedByItsExtent) {
  const RecordRef cancel = game::texts::cancel();
  game::draw_text(cancel, 10, 20, -1, 1, 1, 1);
  EXPECT_TRUE(runs().empty()) << "a negative scale draws nothing";
  // Scales 0 and 5 give the same command as any other non-negative value: the argument decides
  // only whether to draw, and the size comes from the layout scale.
  game::draw_text(cancel, 10, 20, 0, 1, 1, 1);
  game::draw_text(cancel, 10, 20, 5, 1, 1, 1);
  game::draw_digit(3, 10, 20, 1, 1, 1, 1);
  EXPECT_EQ(runs(), (std::vector<TextAt>{{-1, 10, 20}, {-1, 10, 20}, {3, 10, 20}}));
  const auto a = args_of("draw_text_run_record");
  // Colour, alpha, and the window pixels a run's own pixel covers.
  for (const std::vector<double>& run : a) {
    EXPECT_EQ(std::vector<double>(run.begin() + 5, run.end()), (std::vector<double>{1, 1, 1, 1, kScale}));
  }

  struct Case {
    const char* name;
    void (*draw)(RecordRef);
    TextAt expected;
  };
  // Centring adds half the spare room, which may be negative: x = 10 + (60 - 100) / 2 = -10 and y
  // = 20 + (30 - 20) / 2 = 25. On the canvas, 360 units wide, x = (360 - 100) / 2 = 130 and y is
  // taken as given.
  const Case cases[] = {
      // 100 wide and 20 tall in the box (10, 20, 60, 30): overhangs both sides.
      {"centred", [](RecordRef t) { game::draw_text_centered(t, 10, 20, 60, 30, 1, 1, 1); }, {-1, -10, 25}},
      {"left middle",
       [](RecordRef t) { game::draw_text_left_middle(t, 10, 20, 60, 30, 1, 1, 1); },
       {-1, 10, 25}},
      {"on the canvas",
       [](RecordRef t) { game::draw_text_centered_on_canvas(t, 40, 1, 1, 1); },
       {-1, 130, 40}},
      {"cream", [](RecordRef t) { game::draw_text_centered_cream(t, 0, 0, 200, 40); }, {-1, 50, 10}},
  };
  for (const Case& c : cases) {
    clear();
    c.draw(cancel);
    EXPECT_EQ(runs(), (std::vector<TextAt>{c.expected})) << c.name;
    clear();
    // The run for play has a zero handle, so each aligning call must give up without sending a
    // command.
    c.draw(game::texts::play());
    EXPECT_TRUE(args_of("draw_text_run_record").empty()) << c.name << ": a run that was not made";
  }
  clear();
  game::draw_text_centered_cream(cancel, 0, 0, 200, 40);
  const auto cream = args_of("draw_text_run_record")[0];
  EXPECT_EQ(std::vector<double>(cream.begin() + 5, cream.begin() + 9),
            (std::vector<double>{game::Cream.r, game::Cream.g, game::Cream.b, 1}));
}

TEST_F(Primitives, NumbersAreComposedFromTheDigitRuns) {
  struct Case {
    const char* name;
    void (*draw)();
    std::vector<int32_t> digits;
  };
  // The composers treat out-of-range values differently. Fixed-width numbers clamp and pad with
  // zeros, the right-aligned percentage clamps to 0 to 100 without padding, and a single digit
  // outside 0 to 9 draws nothing. A label goes with its number: if either cannot be drawn, neither
  // is.
  const Case cases[] = {
      {"two 7", [] { game::draw_two_digit_number(7, 0, 0, 1, 1, 1, 1); }, {0, 7}},
      {"two -3", [] { game::draw_two_digit_number(-3, 0, 0, 1, 1, 1, 1); }, {0, 0}},
      {"two 150", [] { game::draw_two_digit_number(150, 0, 0, 1, 1, 1, 1); }, {9, 9}},
      {"three 42", [] { game::draw_three_digit_number(42, 0, 0, 1, 1, 1, 1); }, {0, 4, 2}},
      {"three 1000", [] { game::draw_three_digit_number(1000, 0, 0, 1, 1, 1, 1); }, {9, 9, 9}},
      {"percent 5", [] { game::draw_percent_centered(5, 0, 0, 100, 40, 1, 1, 1); }, {0, 5, kPercent}},
      {"percent 100", [] { game::draw_percent_centered(100, 0, 0, 100, 40, 1, 1, 1); }, {1, 0, 0, kPercent}},
      {"percent 1500",
       [] { game::draw_percent_centered(1500, 0, 0, 100, 40, 1, 1, 1); },
       {9, 9, 9, kPercent}},
      {"right 5", [] { game::draw_percent_right_aligned(5, 100, 0); }, {5, kPercent}},
      {"right 57", [] { game::draw_percent_right_aligned(57, 100, 0); }, {5, 7, kPercent}},
      {"right 100", [] { game::draw_percent_right_aligned(100, 100, 0); }, {1, 0, 0, kPercent}},
      {"right 130", [] { game::draw_percent_right_aligned(130, 100, 0); }, {1, 0, 0, kPercent}},
      {"right -4", [] { game::draw_percent_right_aligned(-4, 100, 0); }, {0, kPercent}},
      {"digit 10", [] { game::draw_digit(10, 0, 0, 1, 1, 1, 1); }, {}},
      {"digit -1", [] { game::draw_digit(-1, 0, 0, 1, 1, 1, 1); }, {}},
      {"label 123",
       [] { game::draw_label_and_number_centered(game::texts::cancel(), 123, 0, 0, 300, 1, 1, 1); },
       {-1, 9, 9}},
      {"label no run",
       [] { game::draw_label_and_number_centered(game::texts::play(), 12, 0, 0, 300, 1, 1, 1); },
       {}},
      {"label digit 10",
       [] { game::draw_label_and_digit_centered(game::texts::cancel(), 10, 0, 0, 300, 1, 1, 1); },
       {}},
      {"box 7", [] { game::draw_number_in_box(7, 0, 0, 50, 50, 1, 1, 1); }, {7}},
      {"box 12", [] { game::draw_number_in_box(12, 0, 0, 50, 50, 1, 1, 1); }, {1, 2}},
      {"box 150", [] { game::draw_number_in_box(150, 0, 0, 50, 50, 1, 1, 1); }, {9, 9}},
      {"box -1", [] { game::draw_number_in_box(-1, 0, 0, 50, 50, 1, 1, 1); }, {0, 0}},
      {"digit box 10", [] { game::draw_digit_in_box(10, 0, 0, 50, 50, 1, 1, 1); }, {}},
      {"digit box -1", [] { game::draw_digit_in_box(-1, 0, 0, 50, 50, 1, 1, 1); }, {}},
      {"badge 1", [] { game::draw_cooldown_badge(1, 0, 0, 60, 60, 40, 255); }, {0, 1}},
      {"badge 0", [] { game::draw_cooldown_badge(0, 0, 0, 60, 60, 40, 255); }, {}},
  };
  for (const Case& c : cases) {
    clear();
    c.draw();
    EXPECT_EQ(digits_drawn(), c.digits) << c.name;
  }
}

TEST_F(Primitives, EachDigitAdvancesThePenByItsOwnWidth) {
  // Digit d is 6 + d wide and 20 tall; the sign is 12 wide and 16 tall.
  game::draw_three_digit_number(472, 10, 30, 1, 1, 1, 1);
  // The pen moves from 10 by the 10 of digit 4 to 20, then by the 13 of digit 7 to 33.
  EXPECT_EQ(runs(), (std::vector<TextAt>{{4, 10, 30}, {7, 20, 30}, {2, 33, 30}}));

  // 05% centred in (0, 0, 100, 40): 6 + 11 + 3 + 12 = 32 wide.
  clear();
  game::draw_percent_centered(5, 0, 0, 100, 40, 1, 1, 1);
  // The start is (100 - 32) / 2 = 34, and the pen then goes to 40 and 51, plus the gap of 3 to 54.
  // Digits and sign are centred vertically each by its own height: (40 - 20) / 2 = 10 and (40 -
  // 16) / 2 = 12.
  EXPECT_EQ(runs(), (std::vector<TextAt>{{0, 34, 10}, {5, 40, 10}, {kPercent, 54, 12}})) << "3 units after";

  // The sign ends at the right edge: 57% is 11 + 13 + 12 wide.
  clear();
  game::draw_percent_right_aligned(57, 100, 8);
  // The start is 100 - 36 = 64. Unlike the centred form there is no gap before the sign, and the
  // sign shares the top edge of the digits.
  EXPECT_EQ(runs(), (std::vector<TextAt>{{5, 64, 8}, {7, 75, 8}, {kPercent, 88, 8}}));
  const auto a = args_of("draw_text_run_record");
  EXPECT_EQ(std::vector<double>(a[0].begin() + 5, a[0].begin() + 9),
            (std::vector<double>{game::InkBrown.r, game::InkBrown.g, game::InkBrown.b, 1}));

  // The label (100 wide, 20 tall), a 4-unit gap and 07 (6 + 13), centred across 300.
  clear();
  game::draw_label_and_number_centered(game::texts::cancel(), 7, 0, 50, 300, 1, 1, 1);
  // The whole is 100 + 4 + 19 = 123 wide, so it starts at (300 - 123) / 2 = 88.5. The number
  // follows at 88.5 + 104 = 192.5, and its second digit 6 further on.
  EXPECT_EQ(runs(), (std::vector<TextAt>{{-1, 88.5f, 50}, {0, 192.5f, 50}, {7, 198.5f, 50}}));
}

TEST_F(Primitives, TheCooldownBadgeShowsWholeSecondsOverItsIcon) {
  struct Seconds {
    int32_t ticks, seconds;
  };
  // Sixty ticks make a second and any remainder rounds up, so 61 gives 2; negative counts give 0.
  // The INT32_MAX case demands a rounding that does not overflow, as adding 59 before the division
  // would in 32 bits.
  const Seconds cases[] = {{-5, 0}, {0, 0}, {1, 1}, {60, 1}, {61, 2}, {1800, 30}, {INT32_MAX, 35791395}};
  for (const Seconds& c : cases) EXPECT_EQ(game::ticks_to_whole_seconds(c.ticks), c.seconds) << c.ticks;

  // 25 seconds in (0, 0, 60, 60) with a 40-unit icon raised by 6 per cent;
  // the digits 2 and 5 are 8 + 11 wide.
  game::draw_cooldown_badge(25 * 60 - 30, 0, 0, 60, 60, 40, 180);
  const auto boxes = sprite_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0][0], 9);
  EXPECT_EQ(boxes[0][1], 10);
  EXPECT_NEAR(boxes[0][2], 10 - 40 * 0.06, 1e-5);
  EXPECT_EQ(std::vector<double>(boxes[0].begin() + 3, boxes[0].end()), (std::vector<double>{40, 40, 0, 180}));
  EXPECT_EQ(runs(), (std::vector<TextAt>{{2, 20.5f, 20}, {5, 28.5f, 20}}));
  const auto a = args_of("draw_text_run_record");
  // The digits have a fixed colour and an alpha of 0.92; the 180 given to the badge reaches only
  // the icon.
  EXPECT_NEAR(a[0][5], 1.0, 1e-6);
  EXPECT_NEAR(a[0][6], 0.9, 1e-6);
  EXPECT_NEAR(a[0][7], 0.58, 1e-6);
  EXPECT_NEAR(a[0][8], 0.92, 1e-6);
}

TEST_F(Primitives, APanelIsAFilledBoxInADoubleFrame) {
  game::draw_panel(10, 20, 100, 50);
  const auto rects = args_of("fill_rect_px");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(std::vector<double>(rects[0].begin(), rects[0].begin() + 4),
            (std::vector<double>{30, 45, 200, 100}));
  struct Line {
    double x1, y1, x2, y2, alpha;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> lines;
  for (const auto& l : args_of("draw_line_px")) {
    lines.push_back({canvas_x(l[0]), canvas_y(l[1]), canvas_x(l[2]), canvas_y(l[3]), l[7]});
  }
  // Kept as a float literal widened to double, because the recorded alpha came through a float; a
  // plain 0.82 would not compare equal.
  const double inner = 0.82f;
  // The order is part of the check: horizontal lines from top to bottom, then vertical ones from
  // left to right. The inner lines lie one unit in from the edge but run the full length of the
  // box, so they cross at the corners.
  const std::vector<Line> expected = {
      {10, 20, 110, 20, 1}, {10, 21, 110, 21, inner}, {10, 69, 110, 69, inner},  {10, 70, 110, 70, 1},
      {10, 20, 10, 70, 1},  {11, 20, 11, 70, inner},  {109, 20, 109, 70, inner}, {110, 20, 110, 70, 1},
  };
  EXPECT_TRUE(lines == expected);
}

TEST_F(Primitives, ACardIsLitForAnyNonzeroHighlight) {
  // The values 2 and -1 make sure that the highlight is tested against zero and not against 1.
  for (int32_t highlighted : {0, 1, 2, -1}) {
    clear();
    game::draw_card(0, 0, 50, 60, highlighted);
    const game::Colour fill = highlighted != 0 ? game::CardFillLit : game::CardFill;
    const game::Colour edge = highlighted != 0 ? game::Teal : game::CardEdge;
    const auto rect = args_of("fill_rect_px")[0];
    EXPECT_EQ(std::vector<double>(rect.begin() + 4, rect.end()),
              (std::vector<double>{fill.r, fill.g, fill.b, 0.96f}))
        << highlighted;
    const auto lines = args_of("draw_line_px");
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& l : lines) {
      EXPECT_EQ(std::vector<double>(l.begin() + 4, l.end()),
                (std::vector<double>{edge.r, edge.g, edge.b, 1}));
    }
  }
  // The one-unit edge lies on the box: top, bottom, left, right.
  const std::vector<std::vector<double>> edges = {
      {0, 0, 50, 0}, {0, 60, 50, 60}, {0, 0, 0, 60}, {50, 0, 50, 60}};
  std::vector<std::vector<double>> drawn;
  // The log still holds the last pass of the loop, since clear() runs only at the start of a pass;
  // no new draw is needed here.
  for (const auto& l : args_of("draw_line_px")) {
    drawn.push_back({canvas_x(l[0]), canvas_y(l[1]), canvas_x(l[2]), canvas_y(l[3])});
  }
  EXPECT_EQ(drawn, edges);
}

TEST_F(Primitives, TheBackdropLeavesAFourUnitGoldFrame) {
  game::draw_frontend_backdrop();
  // The art fills the whole 360 by 720 canvas, exactly the size its record reports, so it just
  // passes the size guard.
  EXPECT_EQ(sprite_boxes(), (std::vector<std::vector<double>>{{10, 0, 0, 360, 720, 0, 255}}));
  const auto rects = args_of("fill_rect_px");
  ASSERT_EQ(rects.size(), 2u);
  // In canvas units the gold box is (14, 76, 332, 620) and the dark panel after it (18, 80, 324,
  // 612), 4 units in on every side. The order matters: the frame is the gold that the panel leaves
  // uncovered.
  EXPECT_EQ(rects[0], (std::vector<double>{38, 157, 664, 1240, game::Gold.r, game::Gold.g, game::Gold.b, 1}));
  EXPECT_EQ(rects[1], (std::vector<double>{46, 165, 648, 1224, game::NightPanel.r, game::NightPanel.g,
                                           game::NightPanel.b, 0.98f}));
  // Two Teal rules across the panel, the upper one the stronger.
  const float rule_upper = 0.72f;
  const float rule_lower = 0.38f;
  // The panel spans x 18 to 342 and y 80 to 692, so the rules stop 18 units short of it on both
  // sides, 16 below its top and 34 above its bottom.
  const std::vector<std::vector<double>> rules = {
      {36, 96, 324, 96, game::Teal.r, game::Teal.g, game::Teal.b, rule_upper},
      {36, 658, 324, 658, game::Teal.r, game::Teal.g, game::Teal.b, rule_lower}};
  std::vector<std::vector<double>> drawn;
  for (const auto& l : args_of("draw_line_px")) {
    drawn.push_back({canvas_x(l[0]), canvas_y(l[1]), canvas_x(l[2]), canvas_y(l[3]), l[4], l[5], l[6], l[7]});
  }
  EXPECT_EQ(drawn, rules);
}

}  // namespace
