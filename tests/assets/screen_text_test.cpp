// Every text run of every screen and overlay, measured with the real fonts:
// the runs are made by SDL_ttf as the desktop backend makes them, every screen
// is drawn through the render root at 360 by 720, and each run's inked pixels
// are checked against the box it is drawn in and against the other runs of
// its screen.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/app/input_layout.h"
#include "game/app/screen_state.h"
#include "game/audio_presentation.h"
#include "game/binding.h"
#include "game/campaign.h"
#include "game/game.h"
#include "game/levels/exchange.h"
#include "game/levels/launchers.h"
#include "game/levels/level.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/progression.h"
#include "game/view/assets.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/draw_stream.h"
#include "ostrel/runtime/runtime.h"
#include "support/board_fixture.h"
#include "support/view_frame.h"

namespace {

using ostrel::DrawCommand;
using ostrel::DrawKind;

struct Rect {
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  bool contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The null backend, but fonts and text runs come from SDL_ttf: a run's extent
// is its advance and its font's line height, as on the desktop, and its ink is
// the box of the pixels the run paints.
class RealFontBackend : public ostrel::NullBackend {
 public:
  ~RealFontBackend() override { close(); }

  void close() {
    for (auto& [handle, face] : faces_) TTF_CloseFont(face);
    faces_.clear();
  }

  int32_t load_font(const char* path, int32_t pixel_size) override {
    const int32_t handle = NullBackend::load_font(path, pixel_size);
    if (handle <= 0) return handle;
    TTF_Font* face = TTF_OpenFontDPI(path, pixel_size, 72, 72);
    if (face == nullptr) return 0;
    faces_[handle] = face;
    return handle;
  }

  int32_t make_text_run(int32_t font, const char* text, float& width, float& height) override {
    const int32_t handle = NullBackend::make_text_run(font, text, width, height);
    const auto face = faces_.find(font);
    if (handle <= 0 || face == faces_.end()) return handle;
    int advance = 0, line = 0;
    if (TTF_SizeText(face->second, text, &advance, &line) != 0) return 0;
    width = static_cast<float>(advance);
    height = static_cast<float>(TTF_FontHeight(face->second));
    text_runs[handle].width = width;
    text_runs[handle].height = height;
    ink_[handle] = measure_ink(face->second, text);
    return handle;
  }

  // The inked box of a run relative to its top-left corner.
  Rect ink(int32_t handle) const { return ink_.at(handle); }

 private:
  static Rect measure_ink(TTF_Font* face, const char* text) {
    Rect box{0, 0, 0, 0};
    if (text[0] == '\0') return box;
    SDL_Surface* rendered = TTF_RenderText_Blended(face, text, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return box;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        // Faint antialiasing at a glyph's rim does not read as ink.
        if ((row[x] >> 24) < 96) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
    }
    SDL_FreeSurface(argb);
    if (x1 < 0) return box;
    return Rect{float(x0), float(y0), float(x1), float(y1)};
  }

  std::map<int32_t, TTF_Font*> faces_;
  std::map<int32_t, Rect> ink_;
};

// Sprites whose art frames an open face for text, with the frame's width on
// each side in units of the sprite's own raster; any other sprite is art that
// a run may lie over but is not placed in.
struct Frame {
  const char* file;
  float raster_w, raster_h, side, top;
  bool overlay = false;  // drawn over the screen as a layer of its own
};
const Frame kFrames[] = {
    {"ui_primary_button.svg", 304, 50, 6.5f, 6.5f},
    {"ui_secondary_button.svg", 104, 50, 6.5f, 6.5f},
    // Crossed-sword plaques stand in both ends, with a little room beside them.
    {"ui_command_confirm.svg", 334, 96, 64, 8},
    {"ui_briefing_panel.svg", 304, 350, 5, 5},
    {"ui_tier_card.svg", 88, 88, 4, 4},
    {"ui_gambit_overlay.svg", 348, 224, 6, 4, true},
    {"ui_victory_overlay.svg", 334, 212, 9, 9},
    {"ui_defeat_overlay.svg", 334, 212, 9, 9},
    {"icon_cooldown_stopwatch.svg", 64, 64, 0, 0},
};

// One line of text as it reads: runs that follow each other within a few
// units on one line (the digits of a number, a label and its value) join.
struct Line {
  std::string text;
  Rect extent, ink;
  int layer;
  int first_command;
};

// A box that holds text: a filled rectangle or a framed sprite, with the
// part of it text may use.
struct Holder {
  std::string name;
  Rect outer, open;
  int layer;
  int command;
};

class ScreenText : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  static void TearDownTestSuite() {
    TTF_Quit();
    SDL_Quit();
  }

  void SetUp() override {
    ostrel::install_null_backend();
    ostrel::set_backend(&backend_);
    ostrel::set_asset_root(CORVELLAMONT_BIN_DIR);
    game::bind_runtime_globals();
    ASSERT_EQ(game::load_assets(), 1);
    game__layout_scale = 1.0f;
    game__layout_x = 0.0f;
    game__layout_y = 0.0f;
    game::reset_match_state();
    game::ensure_campaign_catalog();
  }
  void TearDown() override {
    ostrel::install_null_backend();
    backend_.close();
  }

  static void close_everything() { support::close_every_layer(); }

  std::string sprite_file(int32_t handle) const {
    const auto found = backend_.sprites.find(handle);
    if (found == backend_.sprites.end()) return "";
    return found->second.substr(found->second.find_last_of('/') + 1);
  }

  // Draws the frame the render root makes of the current state and checks
  // every line of text in it; `screen` names it in failures.
  void check(const std::string& screen) {
    SCOPED_TRACE(screen);
    game::render();
    const ostrel::DrawList& list = ostrel::draw_list();
    ASSERT_EQ(list.dropped_commands + list.dropped_texts + list.dropped_sprites + list.dropped_shapes, 0);
    std::vector<Line> lines;
    std::vector<Holder> holders;
    int layer = 0;
    for (int i = 0; i < list.count; ++i) {
      const DrawCommand& c = list.commands[i];
      if (c.kind == DrawKind::Rect) {
        // A veil over the whole canvas starts a layer above everything under it.
        if (c.x <= 0 && c.y <= 0 && c.w >= 360 && c.h >= 720 && c.a < 1.0f) {
          ++layer;
          continue;
        }
        if (c.w >= 12 && c.h >= 12 && c.a >= 0.5f) {
          const Rect r{c.x, c.y, c.x + c.w, c.y + c.h};
          add_holder(holders, {"fill", r, r, layer, i});
        }
      } else if (c.kind == DrawKind::Sprite) {
        const std::string file = sprite_file(c.handle);
        for (const Frame& f : kFrames) {
          if (file != f.file) continue;
          if (f.overlay) ++layer;
          const float sx = f.side * c.w / f.raster_w, sy = f.top * c.h / f.raster_h;
          add_holder(holders, {file,
                               {c.x, c.y, c.x + c.w, c.y + c.h},
                               {c.x + sx, c.y + sy, c.x + c.w - sx, c.y + c.h - sy},
                               layer,
                               i});
        }
      } else if (c.kind == DrawKind::Text) {
        const auto run = backend_.text_runs.find(c.handle);
        ASSERT_NE(run, backend_.text_runs.end());
        const Rect extent{c.x, c.y, c.x + run->second.width, c.y + run->second.height};
        const Rect i0 = backend_.ink(c.handle);
        const Rect ink{c.x + i0.x0, c.y + i0.y0, c.x + i0.x1, c.y + i0.y1};
        if (!lines.empty()) {
          Line& last = lines.back();
          const float gap = extent.x0 - last.extent.x1;
          const float shared = std::min(extent.y1, last.extent.y1) - std::max(extent.y0, last.extent.y0);
          if (last.layer == layer && gap > -0.5f && gap < 4.5f && shared > 0.5f * extent.h()) {
            last.text += " " + run->second.text;
            last.extent = {last.extent.x0, std::min(last.extent.y0, extent.y0), extent.x1,
                           std::max(last.extent.y1, extent.y1)};
            last.ink = {std::min(last.ink.x0, ink.x0), std::min(last.ink.y0, ink.y0),
                        std::max(last.ink.x1, ink.x1), std::max(last.ink.y1, ink.y1)};
            continue;
          }
        }
        lines.push_back({run->second.text, extent, ink, layer, i});
      }
    }
    EXPECT_FALSE(lines.empty()) << "no text drawn";
    // A line that art drawn later lies over is under that art, by design (the
    // grid's digit under the selected card, the board under the gambit cards).
    std::vector<Line> shown;
    for (const Line& line : lines) {
      const bool covered = std::any_of(holders.begin(), holders.end(), [&](const Holder& h) {
        return h.layer == line.layer && h.command > line.first_command && inside(line.ink, h.outer);
      });
      if (!covered) shown.push_back(line);
      if (std::getenv("SCREEN_TEXT_DUMP") != nullptr) {
        std::printf("%s%s \"%s\" ink %s\n", covered ? "  (covered) " : "  ", screen.c_str(),
                    line.text.c_str(), describe(line.ink).c_str());
      }
    }
    for (const Line& line : shown) check_in_holder(line, holders);
    for (size_t a = 0; a < shown.size(); ++a) {
      for (size_t b = a + 1; b < shown.size(); ++b) check_apart(shown[a], shown[b]);
    }
  }

  static bool inside(const Rect& a, const Rect& b) {
    return a.x0 >= b.x0 && a.x1 <= b.x1 && a.y0 >= b.y0 && a.y1 <= b.y1;
  }

  // A holder drawn over an earlier one of its layer that it wholly covers
  // takes its place: the earlier one no longer shows.
  static void add_holder(std::vector<Holder>& holders, const Holder& h) {
    std::erase_if(holders, [&](const Holder& old) {
      return old.layer == h.layer && old.outer.x0 >= h.outer.x0 && old.outer.x1 <= h.outer.x1 &&
             old.outer.y0 >= h.outer.y0 && old.outer.y1 <= h.outer.y1;
    });
    holders.push_back(h);
  }

  // The line's ink stays inside the open face of the innermost holder drawn
  // under it (the canvas when there is none) and crosses the edge of no
  // other holder of its layer.
  void check_in_holder(const Line& line, const std::vector<Holder>& holders) {
    const float cx = (line.extent.x0 + line.extent.x1) * 0.5f, cy = (line.extent.y0 + line.extent.y1) * 0.5f;
    const Holder* inner = nullptr;
    for (const Holder& h : holders) {
      if (h.layer != line.layer || h.command > line.first_command || !h.outer.contains(cx, cy)) continue;
      if (inner == nullptr || h.outer.w() * h.outer.h() <= inner->outer.w() * inner->outer.h()) inner = &h;
    }
    const Rect open = inner != nullptr ? inner->open : Rect{0, 0, 360, 720};
    const char* name = inner != nullptr ? inner->name.c_str() : "canvas";
    const float m = inner != nullptr ? kMargin : 0.0f;
    EXPECT_TRUE(line.ink.x0 >= open.x0 + m && line.ink.x1 <= open.x1 - m && line.ink.y0 >= open.y0 + m &&
                line.ink.y1 <= open.y1 - m)
        << "\"" << line.text << "\" inked over " << describe(line.ink) << " leaves its " << name << " "
        << describe(open);
    for (const Holder& h : holders) {
      // Holders under the line's own lie under its holder too.
      if (&h == inner || h.layer != line.layer || (inner != nullptr && h.command < inner->command)) continue;
      // Beside another holder the line keeps the margin from its edge too.
      const Rect& o = h.outer;
      const float c = kClear;
      const bool apart = line.ink.x1 <= o.x0 - c || line.ink.x0 >= o.x1 + c || line.ink.y1 <= o.y0 - c ||
                         line.ink.y0 >= o.y1 + c;
      const bool within = inside(line.ink, o);
      EXPECT_TRUE(apart || within) << "\"" << line.text << "\" inked over " << describe(line.ink)
                                   << " crosses or touches the edge of a " << h.name << " " << describe(o);
    }
  }

  // Two lines of one layer keep clear of each other: a word space and more
  // beside each other, a few units above and below.
  void check_apart(const Line& a, const Line& b) {
    if (a.layer != b.layer) return;
    const float across = std::max(b.ink.x0 - a.ink.x1, a.ink.x0 - b.ink.x1);
    const float down = std::max(b.ink.y0 - a.ink.y1, a.ink.y0 - b.ink.y1);
    EXPECT_TRUE(across >= kApartAcross || down >= kApartDown)
        << "\"" << a.text << "\" " << describe(a.ink) << " and \"" << b.text << "\" " << describe(b.ink)
        << " are " << across << " across and " << down << " down apart";
  }

  static std::string describe(const Rect& r) {
    char out[96];
    std::snprintf(out, sizeof out, "(%.1f, %.1f)-(%.1f, %.1f)", r.x0, r.y0, r.x1, r.y1);
    return out;
  }

  static constexpr float kApartAcross = 10.0f;
  static constexpr float kApartDown = 7.0f;
  // Ink keeps this far inside the open face of its holder, and this far from
  // the edge of a holder it lies beside.
  static constexpr float kMargin = 4.0f;
  static constexpr float kClear = 4.0f;

  RealFontBackend backend_;
};

TEST_F(ScreenText, FrontEndScreens) {
  close_everything();
  game__frontend_screen = game::SCREEN_TITLE;
  check("title");
  game__frontend_screen = game::SCREEN_MODE_SELECT;
  check("mode select");
  game__campaign_unlocked_level = 21;
  for (int32_t chapter = 0; chapter < 3; ++chapter) {
    game__frontend_screen = game::SCREEN_MISSION_SELECT;
    game__campaign_chapter = chapter;
    for (int32_t best = 0; best <= 6; ++best) {
      for (int32_t& b : game__campaign_best_difficulty) b = best;
      check("mission select, chapter " + std::to_string(chapter) + ", best " + std::to_string(best));
    }
  }
  game__campaign_unlocked_level = 1;
  game__campaign_chapter = 0;
  check("mission select, first mission open");
  for (int32_t mission = 1; mission <= 21; ++mission) {
    for (int32_t difficulty = 0; difficulty < 6; ++difficulty) {
      game__frontend_screen = game::SCREEN_MISSION_SETUP;
      game__campaign_selected_level = mission;
      game__campaign_selected_difficulty = difficulty;
      check("mission setup " + std::to_string(mission) + ", difficulty " + std::to_string(difficulty));
    }
  }
}

TEST_F(ScreenText, LevelCodesAndTierSelection) {
  // With a level held, its summary; with none, the prompt or the tier's code.
  const int32_t statuses[] = {game::LEVEL_CODE_NONE, game::LEVEL_CODE_INVALID, game::LEVEL_CODE_COPIED,
                              game::LEVEL_CODE_CLIPBOARD_UNAVAILABLE};
  for (const int32_t ready : {0, 1}) {
    active_level.spawn_count = ready != 0 ? 128 : 0;
    for (const int32_t status : statuses) {
      close_everything();
      game__imported_level_ready = ready;
      game__level_code_status = status;
      game__frontend_screen = game::SCREEN_CUSTOM_ASSAULT;
      game__level_code_panel_open = 1;
      check("custom assault, ready " + std::to_string(ready) + ", status " + std::to_string(status));
      close_everything();
      game__tier_select_open = 1;
      game__level_code_panel_open = 1;
      game__unlocked_tier = 9;
      game__selected_tier = 9;
      check("level codes over the tiers, ready " + std::to_string(ready) + ", status " +
            std::to_string(status));
    }
  }
  close_everything();
  game__tier_select_open = 1;
  for (const int32_t unlocked : {1, 5, 9}) {
    for (int32_t tier = 1; tier <= unlocked; ++tier) {
      game__unlocked_tier = unlocked;
      game__selected_tier = tier;
      check("tiers, " + std::to_string(tier) + " of " + std::to_string(unlocked));
    }
  }
}

TEST_F(ScreenText, TutorialAndFieldGuide) {
  for (int32_t page = 0; page < 3; ++page) {
    close_everything();
    game__briefing_open = 1;
    game__briefing_page = page;
    check("tutorial page " + std::to_string(page));
  }
  for (int32_t page = 0; page < 4; ++page) {
    close_everything();
    game__glossary_open = 1;
    game__glossary_page = page;
    check("field guide page " + std::to_string(page));
  }
}

TEST_F(ScreenText, AssaultMatchAndItsOverlays) {
  close_everything();
  game__unlocked_tier = 9;
  game__selected_tier = 3;
  game__tier_select_open = 1;
  ASSERT_EQ(game::start_selected_tier(), 1);
  close_everything();
  check("match");
  // Every piece the board holds, with a target chosen: the confirm panel.
  for (const auto& target : support::available_command_targets()) {
    game__selected_piece = target.piece;
    game__pending_file = target.file;
    game__pending_rank = target.rank;
    check("confirm panel, piece " + std::to_string(target.piece) + " to " + std::to_string(target.file) +
          "," + std::to_string(target.rank));
  }
  // The same with a creep on the target cell: a strike, its hits and knock-outs.
  for (const auto& target : support::available_command_targets()) {
    const int32_t creep = support::add_creep(game::ENEMY_SCAMP, target.file, target.rank);
    ASSERT_GE(creep, 0);
    game__enemies__hp[creep] = 1;
    game__selected_piece = target.piece;
    game__pending_file = target.file;
    game__pending_rank = target.rank;
    check("confirm strike, piece " + std::to_string(target.piece) + " on " + std::to_string(target.file) +
          "," + std::to_string(target.rank));
    game__enemies__active[creep] = 0;
  }
  game__selected_piece = game__pending_file = game__pending_rank = -1;
  for (int32_t i = 0; i < game::kPieceSlots; ++i) game__pieces__move_cooldown[i] = 1800;
  game__command_regen = 300;
  game__command_charges = 1;
  check("resting pieces and a charge recharging");
  game__gambit_pending = 1;
  check("gambit");
  game__gambit_pending = 0;
  for (const int32_t music : {1, 0}) {
    game__music_enabled = music;
    game__settings_open = 1;
    check("settings, music " + std::to_string(music));
    game__exit_level_confirm_open = 1;
    check("settings, leaving");
    game__exit_level_confirm_open = 0;
  }
  game__settings_open = 0;
  for (const int32_t state : {game::MATCH_VICTORY, game::MATCH_DEFEAT}) {
    game__match_state = state;
    check("result " + std::to_string(state));
  }
}

TEST_F(ScreenText, CampaignMissionsTheirBriefingsAndResults) {
  game__campaign_unlocked_level = 21;
  for (int32_t mission = 1; mission <= 21; ++mission) {
    const std::string name = "mission " + std::to_string(mission);
    close_everything();
    game__frontend_screen = game::SCREEN_MISSION_SETUP;
    game__campaign_selected_level = mission;
    game__campaign_selected_difficulty = (mission - 1) % 6;
    ASSERT_EQ(game::start_campaign_mission(), 1);
    for (int32_t voice = 0; voice < 4; ++voice) {
      game__campaign_narration_audio_state = voice;
      check(name + " briefing, voice " + std::to_string(voice));
    }
    game__campaign_narration_open = 0;
    check(name);
    for (int32_t post = 0; post < 3; ++post) {
      game__run_objective_progress[0] = post;
      check(name + ", objective progress " + std::to_string(post));
    }
    for (const int32_t state : {game::MATCH_VICTORY, game::MATCH_DEFEAT}) {
      game__match_state = state;
      check(name + " result " + std::to_string(state));
    }
  }
}

}  // namespace
