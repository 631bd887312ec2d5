/*
 * Turns script text into a frame-sorted list of events and replays it into the input state, frame
 * by frame. Parsing fills events_ and rewinds next_, the index of the first event not yet applied;
 * apply moves next_ forward and folds what it passes into remembered pointer, quit and resize
 * state, which it then writes out. A resize stays pending until take_resize collects it, so a
 * caller applies a frame first and asks for the resize right after.
 */
#include "input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace corvellamont {

bool InputScript::parse(const std::string& text, std::string& error) {
  events_.clear();
  next_ = 0;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    ScriptEvent event;
    std::string verb;
    if (!(words >> event.frame)) {
      // Blank and comment-only lines land here because they hold no number; the whitespace test
      // tells them from bad ones. \r is in the set because load_file reads in binary, which keeps
      // the CR of a CRLF ending.
      if (words.eof() && line.find_first_not_of(" \t\r") == std::string::npos) continue;
      error = "line " + std::to_string(number) + ": expected a frame number";
      return false;
    }
    if (event.frame < 1 || !(words >> verb)) {
      error = "line " + std::to_string(number) + ": expected a frame from 1 and an event";
      return false;
    }
    if (verb == "press" || verb == "move") {
      event.kind = verb == "press" ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Move;
      if (!(words >> event.x >> event.y)) {
        error = "line " + std::to_string(number) + ": " + verb + " needs X and Y";
        return false;
      }
    } else if (verb == "resize") {
      event.kind = ScriptEvent::Kind::Resize;
      int64_t width = 0, height = 0;
      if (!(words >> width >> height) || width < 1 || height < 1 || width > 16384 || height > 16384) {
        error = "line " + std::to_string(number) + ": resize needs a width and a height from 1 to 16384";
        return false;
      }
      // The 16384 limit keeps both sizes exact as floats, so apply gets the same integers back.
      event.x = static_cast<float>(width);
      event.y = static_cast<float>(height);
    } else if (verb == "release") {
      event.kind = ScriptEvent::Kind::Release;
    } else if (verb == "quit") {
      event.kind = ScriptEvent::Kind::Quit;
    } else {
      error = "line " + std::to_string(number) + ": unknown event \"" + verb + "\"";
      return false;
    }
    std::string rest;
    if (words >> rest) {
      error = "line " + std::to_string(number) + ": unexpected \"" + rest + "\"";
      return false;
    }
    events_.push_back(event);
  }
  std::stable_sort(events_.begin(), events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

bool InputScript::load_file(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

void InputScript::add(const ScriptEvent& event) {
  // The search starts at next_, so the part already applied is left alone. With frames 3, 5, 5, 8
  // pending, a new event for 5 goes just before the 8.
  const auto later =
      std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), event,
                       [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  events_.insert(later, event);
}

void InputScript::apply(int64_t frame, ostrel::InputState& input) {
  // Local, so a click lasts for one call, while down_ carries over. A press and a release in one
  // frame give clicked true and down false.
  bool clicked = false;
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const ScriptEvent& event = events_[next_++];
    switch (event.kind) {
      case ScriptEvent::Kind::Press:
        present_ = true;
        down_ = true;
        clicked = true;
        x_ = event.x;
        y_ = event.y;
        break;
      case ScriptEvent::Kind::Move:
        present_ = true;
        x_ = event.x;
        y_ = event.y;
        break;
      case ScriptEvent::Kind::Release:
        down_ = false;
        break;
      case ScriptEvent::Kind::Quit:
        quit_ = true;
        break;
      case ScriptEvent::Kind::Resize:
        resize_pending_ = true;
        resize_width_ = static_cast<int32_t>(event.x);
        resize_height_ = static_cast<int32_t>(event.y);
        break;
    }
  }
  if (present_) {
    input.pointer_count = 1;
    input.pointer_x = x_;
    input.pointer_y = y_;
    input.pointer_down = down_;
    input.pointer_clicked = clicked;
  }
  if (quit_) input.quit_requested = true;
  // Holds only until take_resize clears the flag; of several resizes applied before that, the last
  // one wins.
  if (resize_pending_) {
    input.window_width = static_cast<float>(resize_width_);
    input.window_height = static_cast<float>(resize_height_);
  }
}

bool InputScript::take_resize(int32_t& width, int32_t& height) {
  if (!resize_pending_) return false;
  resize_pending_ = false;
  width = resize_width_;
  height = resize_height_;
  return true;
}

}  // namespace corvellamont
