// A frame of one menu drawer under the null backend, with the assets loaded at
// the backend's fixed sizes and the canvas mapped one to one onto the window,
// so every command reads in canvas units.
#pragma once

#include <string>
#include <vector>

#include "support/view_frame.h"

namespace menus_test {

using ostrel::DrawCommand;
using ostrel::DrawKind;
using support::Box;

class MenuFrame : public support::ViewFrame {
 protected:
  // The digits of the frame run together, in drawing order.
  std::string digits(const std::vector<DrawCommand>& frame) const {
    std::string out;
    for (const std::string& text : texts(frame)) {
      if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') out += text;
    }
    return out;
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
};

}  // namespace menus_test
