// Every button a menu screen draws lies inside the tap region that acts on it:
// a press just inside each corner of a drawn button does something. The frame
// is painted by the render root from a real start-up, and each press starts
// from the same state again.
#include <gtest/gtest.h>

#include <functional>

#include "game/app/dispatcher.h"
#include "game/app/screen_flow.h"
#include "game/campaign.h"
#include "game/game.h"
#include "game/levels/exchange.h"
#include "game/systems/progression.h"
#include "menu_frame.h"
#include "support/board_fixture.h"

namespace menus_test {
namespace {

struct Scenario {
  const char* name;
  std::function<void(ostrel::NullBackend&)> open;
  size_t buttons;  // framed panels and primary buttons drawn
  bool lit_cards;  // lit cards are tap targets too on this screen
};

class MenuTaps : public MenuFrame {
 protected:
  // A real start-up, then the scenario's way to its screen.
  void start(const Scenario& scenario) {
    backend_ = &ostrel::install_null_backend();
    game::bind_runtime_globals();
    ASSERT_EQ(game::main(), 0);
    scenario.open(*backend_);
  }

  // The drawn tap targets; buttons counts the panels and primary buttons among them.
  std::vector<Box> drawn_buttons(const Scenario& scenario, size_t& buttons) {
    begin_frame();
    (void)game::render();
    end_frame();
    const ostrel::DrawList& list = ostrel::draw_list();
    std::vector<Box> boxes;
    buttons = 0;
    for (int32_t i = 0; i < list.count; ++i) {
      const DrawCommand& c = list.commands[i];
      // A veil over the whole canvas: what lies under a modal panel takes no taps.
      if (c.kind == DrawKind::Rect && same_box(c, {0, 0, 360, 720})) {
        boxes.clear();
        buttons = 0;
      }
      const bool panel = c.kind == DrawKind::Rect && near(c.r, 0.04f) && near(c.g, 0.20f) &&
                         near(c.b, 0.27f) && near(c.a, 1.0f);
      const bool lit_card = scenario.lit_cards && c.kind == DrawKind::Rect && near(c.r, 0.03f) &&
                            near(c.g, 0.20f) && near(c.b, 0.27f) && near(c.a, 0.96f);
      const bool primary = c.kind == DrawKind::Sprite && c.handle == game__sprites__primary_button__handle;
      if (panel || lit_card || primary) boxes.push_back({c.x, c.y, c.w, c.h});
      if (panel || primary) ++buttons;
    }
    return boxes;
  }
};

TEST_F(MenuTaps, EveryDrawnButtonIsInsideItsTapRegion) {
  const Scenario scenarios[] = {
      {"title", [](ostrel::NullBackend&) {}, 3, false},
      {"mode select", [](ostrel::NullBackend&) { game::show_mode_select(); }, 1, true},
      {"mission select",
       [](ostrel::NullBackend&) {
         game__campaign_unlocked_level = 21;
         game::show_mission_select();
         (void)game::select_campaign_chapter(1);
       },
       3, true},
      {"mission setup",
       [](ostrel::NullBackend&) {
         game::show_mission_select();
         (void)game::select_campaign_mission(1);
       },
       2, false},
      {"custom assault, no code", [](ostrel::NullBackend&) { game::show_custom_assault_screen(); }, 2, false},
      {"custom assault, level held",
       [](ostrel::NullBackend& backend) {
         game__selected_tier = 2;
         (void)game::copy_level_code_to_clipboard();
         game::show_custom_assault_screen();
         (void)game::paste_level_code_from_clipboard();
         // PASTE NEW of the same code again would change nothing.
         backend.clipboard.reset();
       },
       4, false},
      {"tier selection", [](ostrel::NullBackend&) { game::show_tier_select(); }, 3, false},
      {"tier selection, level codes",
       [](ostrel::NullBackend&) {
         game::show_tier_select();
         game::open_level_code_panel();
       },
       3, false},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    start(scenario);
    size_t button_count = 0;
    const std::vector<Box> targets = drawn_buttons(scenario, button_count);
    EXPECT_EQ(button_count, scenario.buttons);
    for (const Box& b : targets) {
      const float corners[4][2] = {{b.x + 0.5f, b.y + 0.5f},
                                   {b.x + b.w - 0.5f, b.y + 0.5f},
                                   {b.x + 0.5f, b.y + b.h - 0.5f},
                                   {b.x + b.w - 0.5f, b.y + b.h - 0.5f}};
      for (const auto& corner : corners) {
        start(scenario);
        const support::GlobalsSnapshot before;
        game::handle_pointer_press(corner[0], corner[1]);
        EXPECT_FALSE(before.changed().empty()) << "box (" << b.x << ", " << b.y << ", " << b.w << ", " << b.h
                                               << ") at " << corner[0] << ", " << corner[1];
      }
    }
  }
}

}  // namespace
}  // namespace menus_test
