// A frame of drawing under the null backend, for tests of the screens: the
// assets loaded at the backend's fixed sizes and the canvas mapped one to one
// onto the window, so every painted command reads in canvas units.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/app/input_layout.h"
#include "game/app/screen_state.h"
#include "game/binding.h"
#include "game/model.h"
#include "game/view/assets.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/draw.h"
#include "ostrel/runtime/draw_stream.h"

namespace support {

// No front-end screen, panel, overlay or gambit offer open: the bare match.
inline void close_every_layer() {
  game__frontend_screen = 0;
  game__tier_select_open = 0;
  game__level_code_panel_open = 0;
  game__briefing_open = 0;
  game__glossary_open = 0;
  game__settings_open = 0;
  game__exit_level_confirm_open = 0;
  game__campaign_narration_open = 0;
  game__gambit_pending = 0;
}

struct Box {
  float x, y, w, h;
};

class ViewFrame : public testing::Test {
 protected:
  using DrawCommand = ostrel::DrawCommand;
  using DrawKind = ostrel::DrawKind;

  void SetUp() override {
    backend_ = &ostrel::install_null_backend();
    game::bind_runtime_globals();
    ASSERT_EQ(game::load_assets(), 1);
    game__layout_scale = 1.0f;
    game__layout_x = 0.0f;
    game__layout_y = 0.0f;
  }

  // The commands one drawer appends to a frame of its own.
  template <typename Draw>
  std::vector<DrawCommand> draw(Draw drawer) {
    begin_frame();
    drawer();
    end_frame();
    const ostrel::DrawList& list = ostrel::draw_list();
    return std::vector<DrawCommand>(list.commands, list.commands + list.count);
  }

  // The text of a text command, "" for any other command.
  std::string text_of(const DrawCommand& command) const {
    if (command.kind != DrawKind::Text) return "";
    const auto run = backend_->text_runs.find(command.handle);
    return run == backend_->text_runs.end() ? "?" : run->second.text;
  }

  std::vector<std::string> texts(const std::vector<DrawCommand>& frame) const {
    std::vector<std::string> out;
    for (const DrawCommand& command : frame) {
      if (command.kind == DrawKind::Text) out.push_back(text_of(command));
    }
    return out;
  }

  const DrawCommand* find_text(const std::vector<DrawCommand>& frame, const std::string& text,
                               int occurrence = 0) const {
    for (const DrawCommand& command : frame) {
      if (text_of(command) == text && occurrence-- == 0) return &command;
    }
    return nullptr;
  }

  static bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }
  static bool same_box(const DrawCommand& c, Box box) {
    return near(c.x, box.x) && near(c.y, box.y) && near(c.w, box.w) && near(c.h, box.h);
  }

  ostrel::NullBackend* backend_ = nullptr;
};

}  // namespace support
