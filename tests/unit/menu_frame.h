// A frame of one menu drawer under the null backend, with the assets loaded at
// the backend's fixed sizes and the canvas mapped one to one onto the window,
// so every command reads in canvas units.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/app/input_layout.h"
#include "game/binding.h"
#include "game/view/assets.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/draw.h"
#include "ostrel/runtime/draw_stream.h"

namespace menus_test {

using ostrel::DrawCommand;
using ostrel::DrawKind;

struct Box {
  float x, y, w, h;
};

class MenuFrame : public testing::Test {
 protected:
  void SetUp() override {
    backend_ = &ostrel::install_null_backend();
    game::bind_runtime_globals();
    ASSERT_EQ(game::load_assets(), 1);
    game__layout_scale = 1.0f;
    game__layout_x = 0.0f;
    game__layout_y = 0.0f;
  }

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

  // The digits of the frame run together, in drawing order.
  std::string digits(const std::vector<DrawCommand>& frame) const {
    std::string out;
    for (const std::string& text : texts(frame)) {
      if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') out += text;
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

  int count_text(const std::vector<DrawCommand>& frame, const std::string& text) const {
    int n = 0;
    for (const DrawCommand& command : frame) n += text_of(command) == text ? 1 : 0;
    return n;
  }

  // The backend's extent of a run: 7 units a character, 1.3 lines of its font.
  float text_width(const std::string& text) const {
    return backend_->text_px_per_char * static_cast<float>(text.size());
  }

  static bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }
  static bool same_box(const DrawCommand& c, Box box) {
    return near(c.x, box.x) && near(c.y, box.y) && near(c.w, box.w) && near(c.h, box.h);
  }

  // Index of the first command of a kind over exactly this box, -1 if none.
  static int find_box(const std::vector<DrawCommand>& frame, DrawKind kind, Box box, int from = 0) {
    for (int i = from; i < static_cast<int>(frame.size()); ++i) {
      if (frame[i].kind == kind && same_box(frame[i], box)) return i;
    }
    return -1;
  }

  static int find_sprite(const std::vector<DrawCommand>& frame, int32_t handle, Box box) {
    for (int i = 0; i < static_cast<int>(frame.size()); ++i) {
      if (frame[i].kind == DrawKind::Sprite && frame[i].handle == handle && same_box(frame[i], box)) return i;
    }
    return -1;
  }

  // The run's height as the backend made it (its font's line).
  float text_height(const DrawCommand& command) const {
    return backend_->text_runs.at(command.handle).height;
  }

  // The first run of this text is centred both ways in the box.
  void expect_centred_in(const std::vector<DrawCommand>& frame, const std::string& text, Box box,
                         int occurrence = 0) const {
    const DrawCommand* command = find_text(frame, text, occurrence);
    ASSERT_NE(command, nullptr) << text;
    EXPECT_NEAR(command->x, box.x + (box.w - text_width(text)) * 0.5f, 0.01f) << text;
    EXPECT_NEAR(command->y, box.y + (box.h - text_height(*command)) * 0.5f, 0.01f) << text;
  }

  ostrel::NullBackend* backend_ = nullptr;
};

}  // namespace menus_test
