// The literal list's state: the head of the list of every literal the module
// uses, linked during static initialisation (exports.h).
#pragma once
// layer: data

namespace game {
struct LiteralNode;
}  // namespace game

// clang-format off
#define CORVELLAMONT_LITERAL_STATE(X) \
  X(PRIVATE, game::LiteralNode*, literal_head, nullptr)
// clang-format on
