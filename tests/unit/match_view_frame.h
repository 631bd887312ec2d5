// A frame of the match view's layers under the null backend: the assets
// loaded at the backend's fixed sizes, the canvas mapped one to one onto the
// window so every command reads in canvas units, and look-ups of sprite
// commands by the file they were loaded from and of text commands by text.
#pragma once

#include <string>
#include <vector>

#include "game/app/screen_state.h"
#include "game/run_definition.h"
#include "support/board_fixture.h"
#include "support/view_frame.h"

namespace match_view_test {

using ostrel::DrawCommand;
using ostrel::DrawKind;
using Frame = std::vector<DrawCommand>;
using support::Box;

class MatchViewFrame : public support::ViewFrame {
 protected:
  void SetUp() override {
    ViewFrame::SetUp();
    support::clear_board();
    game__selected_piece = -1;
    game__pending_file = -1;
    game__pending_rank = -1;
  }

  // Two regions: region 0 the wards, region 1 the power region, in the one phase.
  static void enable_run_regions() {
    game::reset_active_run_definition();
    game::RunDefinition& run = active_run_definition;
    for (int32_t& cell : run.region_cells) cell = 0;  // the reset keeps the cells beyond the counts
    run.enabled = 1;
    run.region_count = 2;
    run.phase_count = 1;
    run.phases.ward_region[0] = 0;
    run.phases.power_region[0] = 1;
  }
  static void add_region_cell_to(int32_t region, int32_t file, int32_t rank) {
    active_run_definition.region_cells[region * 64 + rank * 8 + file] = 1;
  }

  // The file name a sprite command's handle was loaded from ("fx_selection_ring"), "" otherwise.
  std::string sprite_of(const DrawCommand& c) const {
    if (c.kind != DrawKind::Sprite) return "";
    const auto found = backend_->sprites.find(c.handle);
    if (found == backend_->sprites.end()) return "?";
    std::string path = found->second;
    // The painted characters share the name master.png; keep their folder's name then.
    const size_t slash = path.find_last_of('/');
    std::string name = path.substr(slash + 1);
    if (name == "master.png") {
      const size_t before = path.find_last_of('/', slash - 1);
      name = path.substr(before + 1, slash - before - 1);
    }
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
  }

  std::vector<DrawCommand> sprites(const Frame& frame, const std::string& name) const {
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : frame) {
      if (sprite_of(c) == name) out.push_back(c);
    }
    return out;
  }

  int count_sprites(const Frame& frame, const std::string& name) const {
    return static_cast<int>(sprites(frame, name).size());
  }

  // Index of the first sprite of this name at or after `from`, -1 if none.
  int index_of_sprite(const Frame& frame, const std::string& name, int from = 0) const {
    for (int i = from; i < static_cast<int>(frame.size()); ++i) {
      if (sprite_of(frame[i]) == name) return i;
    }
    return -1;
  }

  bool has_text(const Frame& frame, const std::string& text) const {
    return find_text(frame, text) != nullptr;
  }

  // The digits of the frame after the first run of `label`, up to the next run that is not a digit.
  std::string digits_after(const Frame& frame, const std::string& label) const {
    std::string out;
    bool seen = false;
    for (const std::string& t : texts(frame)) {
      const bool digit = t.size() == 1 && t[0] >= '0' && t[0] <= '9';
      if (seen && digit) {
        out += t;
      } else if (seen) {
        break;
      } else if (t == label) {
        seen = true;
      }
    }
    return out;
  }

  // The box of a sprite of size s centred on (x, y).
  static Box centred(float x, float y, float s) { return {x - s * 0.5f, y - s * 0.5f, s, s}; }

  bool has_sprite_box(const Frame& frame, const std::string& name, Box box) const {
    for (const DrawCommand& c : sprites(frame, name)) {
      if (same_box(c, box)) return true;
    }
    return false;
  }
};

}  // namespace match_view_test
