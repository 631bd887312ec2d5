// script_player PATH OUT.txt [OUT.store]: plays one path of the game in process
// under the null backend, from the title screen on, tapping as a player would,
// and writes the input script that replays it in the executable (frames from
// 1, window pixels of a 360 by 720 window). The game reads no clock and draws
// nothing at random, so the replay plays the same match frame for frame.
//
//   campaign  mission 1 on VERY EASY: BEGIN MISSION, BEGIN ASSAULT, fast
//             forward, a drag of the voice slider while the briefing speaks,
//             commands until the mission is won (its victory save), the tap
//             back to the mission list, quit
//   tier9     tier 9 played as a custom assault (OUT.store is the save that
//             holds its level code, to seed the data folder with): the whole
//             match with commands, fast forward, the tap back, quit
//
// The player: about every 20 ticks, the command of the whole-match tests'
// scripted player (tests/support), given by taps; a gambit is always POWER.
// Prints the frames where the match started and ended.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "game/app/screen_state.h"
#include "game/binding.h"
#include "game/board_geometry.h"
#include "game/game.h"
#include "game/levels.generated.h"
#include "game/levels/codec.h"
#include "game/levels/io.h"
#include "game/levels/level.h"
#include "game/model.h"
#include "input_script.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/frame_input.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"
#include "support/scripted_player.h"

using namespace game;

namespace {

constexpr int64_t kFrameLimit = 60 * 60 * 20;  // a match longer than this is a broken path

// Taps queued for later frames, played through the executable's own script
// class, and the script's text.
class Player {
 public:
  // A tap: down at `frame` (clicked there), up on the next frame.
  void tap(int64_t frame, float x, float y) {
    press(frame, x, y);
    release(frame + 1);
    busy_until_ = std::max(busy_until_, frame + 2);
  }
  void press(int64_t frame, float x, float y) {
    add(frame, corvellamont::ScriptEvent::Kind::Press, "press", x, y);
  }
  void move(int64_t frame, float x, float y) {
    add(frame, corvellamont::ScriptEvent::Kind::Move, "move", x, y);
  }
  void release(int64_t frame) { add(frame, corvellamont::ScriptEvent::Kind::Release, "release"); }
  void quit(int64_t frame) { add(frame, corvellamont::ScriptEvent::Kind::Quit, "quit"); }
  bool busy(int64_t frame) const { return frame < busy_until_; }
  void hold_until(int64_t frame) { busy_until_ = std::max(busy_until_, frame); }
  void apply(int64_t frame, ostrel::InputState& input) { script_.apply(frame, input); }

  std::string text;

 private:
  // Events come in frame order: each is queued at or after the frame it was decided.
  void add(int64_t frame, corvellamont::ScriptEvent::Kind kind, const char* verb, float x = -1,
           float y = -1) {
    corvellamont::ScriptEvent event;
    event.frame = frame;
    event.kind = kind;
    event.x = x;
    event.y = y;
    script_.add(event);
    char line[64];
    if (x >= 0) {
      std::snprintf(line, sizeof line, "%lld %s %g %g\n", static_cast<long long>(frame), verb, x, y);
    } else {
      std::snprintf(line, sizeof line, "%lld %s\n", static_cast<long long>(frame), verb);
    }
    text += line;
  }

  corvellamont::InputScript script_;
  int64_t busy_until_ = 0;
};

float cell_x(int32_t file) { return BoardGeometry::cell_centre_x(file); }
float cell_y(int32_t rank) { return BoardGeometry::cell_centre_y(rank); }

// The scripted player's command now, as the three taps that give it: the
// piece, its destination, the destination again to confirm.
bool queue_best_command(Player& player, int64_t frame) {
  support::ScriptedCommand command;
  if (!support::best_scripted_command(command)) return false;
  const float piece_x = cell_x(game__pieces__file[command.piece]);
  const float piece_y = cell_y(game__pieces__rank[command.piece]);
  // A selection left over from a command that did not go through is cleared first.
  const bool selected = game__selected_piece == command.piece;
  if (selected) player.tap(frame, piece_x, piece_y);
  const int64_t first = selected ? frame + 2 : frame;
  player.tap(first, piece_x, piece_y);
  player.tap(first + 2, cell_x(command.file), cell_y(command.rank));
  player.tap(first + 4, cell_x(command.file), cell_y(command.rank));
  return true;
}

bool in_match() {
  return game__frontend_screen == 0 && game__tier_select_open == 0 && game__briefing_open == 0 &&
         game__glossary_open == 0 && game__settings_open == 0 && game__campaign_narration_open == 0;
}

struct Result {
  int64_t started = 0, ended = 0, frames = 0;
  int32_t state = 0;
};

// Runs frames as the executable's loop does (input, tick, render) while
// `decide` queues the taps of later frames.
template <typename Decide>
Result play(Player& player, Decide decide) {
  Result result;
  for (int64_t frame = 1; frame <= kFrameLimit; ++frame) {
    decide(frame, result);
    ostrel::InputState input;
    ostrel::backend()->poll_input(input);
    player.apply(frame, input);
    ostrel::fill_input_frame(input);
    if (game::tick() != 0) {
      result.frames = frame;
      return result;
    }
    game::render();
    ostrel::storage().flush();
  }
  std::fprintf(stderr, "script_player: the path did not end within %lld frames\n",
               static_cast<long long>(kFrameLimit));
  return result;
}

// The match part shared by both paths: fast forward at once, the player's
// commands and gambits, the tap back once the result has shown for a second,
// and the quit a second after that.
void play_match(Player& player, int64_t frame, Result& result, bool drag_voice) {
  if (player.busy(frame)) return;
  if (result.ended > 0) {
    if (frame == result.ended + 60) {
      player.tap(frame, 180, 300);  // back to the menu
      player.quit(frame + 60);
      player.hold_until(frame + 1000);
    }
    return;
  }
  if (game__match_state != MATCH_PLAYING) {
    result.ended = frame;
    result.state = game__match_state;
    return;
  }
  if (!in_match()) return;
  if (result.started == 0) {
    result.started = frame;
    player.tap(frame, 260, 44);  // fast forward
    if (drag_voice) {
      // The gear, a drag along the voice slider and back while the briefing
      // speaks (each frame of it saves the volume), then the settings close.
      player.tap(frame + 30, 320, 44);
      player.press(frame + 40, 150, 434);
      for (int i = 1; i <= 30; ++i) player.move(frame + 40 + i, 150 + 4.0f * static_cast<float>(i), 434);
      for (int i = 1; i <= 30; ++i) player.move(frame + 70 + i, 270 - 6.0f * static_cast<float>(i), 434);
      player.release(frame + 101);
      player.tap(frame + 110, 180, 561);
      player.hold_until(frame + 112);
    }
    return;
  }
  if (game__gambit_pending != 0) {
    player.tap(frame, 66, 555);  // POWER
    return;
  }
  if (game__simulation_ticks % 20 < 2) queue_best_command(player, frame);
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// Tier 9's level code, as COPY TIER would give it.
std::string tier_9_code() {
  if (build_tier_level(9) == 0) return "";
  commit_pending_level();
  if (encode_active_level_code() == 0) return "";
  std::string code;
  for (int32_t i = 0; i < level_code_buffer__length; ++i) code += static_cast<char>(level_code_buffer[i]);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc >= 3 ? argv[1] : "";
  if ((path != "campaign" || argc != 3) && (path != "tier9" || argc != 4)) {
    std::fprintf(stderr, "usage: script_player campaign OUT.txt | script_player tier9 OUT.txt OUT.store\n");
    return 2;
  }
  ostrel::NullBackend& backend = ostrel::install_null_backend();
  backend.record_calls = false;
  backend.record_contract_calls = false;
  backend.keep_frames = 1;
  bind_runtime_globals();
  backend.open_window(360, 720, "");

  std::string header;
  if (path == "tier9") {
    const std::string code = tier_9_code();
    if (code.empty() || !ostrel::storage().save("brevanth", "imported_level", code) ||
        !write_file(argv[3], "imported_level=" + code + "\n")) {
      std::fprintf(stderr, "script_player: tier 9's level code could not be made or written\n");
      return 1;
    }
    header =
        "# Tier 9 as a custom assault (the data folder holds its code): PLAY, CUSTOM\n"
        "# ASSAULT, PLAY CUSTOM LEVEL, fast forward; the whole match with commands,\n"
        "# the tap back, quit. Written by script_player.\n";
  } else {
    header =
        "# Mission 1 on VERY EASY: PLAY, CAMPAIGN, mission 1, VERY EASY, BEGIN\n"
        "# MISSION, BEGIN ASSAULT, fast forward, a drag of the voice slider while the\n"
        "# briefing speaks, commands until the victory and its save, the tap back,\n"
        "# quit. Written by script_player.\n";
  }
  if (game::main() != 0) {
    std::fprintf(stderr, "script_player: the game did not start\n");
    return 1;
  }

  Player player;
  int64_t begin_mission = 0;
  const Result result = play(player, [&](int64_t frame, Result& r) {
    if (frame == 60) {
      player.tap(60, 180, 448);  // PLAY
      if (path == "tier9") {
        player.tap(120, 180, 379);  // CUSTOM ASSAULT
        player.tap(180, 180, 572);  // PLAY CUSTOM LEVEL
      } else {
        player.tap(120, 180, 276);  // CAMPAIGN
        player.tap(180, 180, 251);  // mission 1
        player.tap(240, 100, 381);  // VERY EASY
        begin_mission = 300;
        player.tap(begin_mission, 237, 621);  // BEGIN MISSION
        player.tap(360, 180, 569);            // BEGIN ASSAULT
      }
      player.hold_until(path == "tier9" ? 200 : 380);
    }
    if (frame >= 60) play_match(player, frame, r, path == "campaign");
  });
  if (result.ended == 0 || result.frames == 0) {
    std::fprintf(stderr, "script_player: the match never ended\n");
    return 1;
  }
  if (path == "campaign" && result.state != MATCH_VICTORY) {
    std::fprintf(stderr, "script_player: the mission was lost (state %d)\n", result.state);
    return 1;
  }
  char summary[160];
  std::snprintf(summary, sizeof summary, "# The match: frames %lld to %lld (%s); quit at frame %lld.\n",
                static_cast<long long>(result.started), static_cast<long long>(result.ended),
                result.state == MATCH_VICTORY ? "won" : "lost", static_cast<long long>(result.frames));
  if (!write_file(argv[2], header + summary + player.text)) {
    std::fprintf(stderr, "script_player: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("script_player: %s: begin mission %lld, match %lld to %lld (state %d), quit at %lld\n",
              path.c_str(), static_cast<long long>(begin_mission), static_cast<long long>(result.started),
              static_cast<long long>(result.ended), result.state, static_cast<long long>(result.frames));
  return 0;
}
