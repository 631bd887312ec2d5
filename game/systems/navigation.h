// Flow-field navigation: the king, power and siege distance fields over the
// cells the rules leave open, and the route check a launcher makes before a run
// starts.
#pragma once

#include <cstdint>

#include "game/rules.h"

namespace game {

// Field selector of the goal-field operations: 0 the king field, any other
// value the power field.
enum FlowSelector : int32_t { FLOW_KING = 0, FLOW_POWER = 1 };

void recompute_flow_fields();
void compute_goal_flow_field(int32_t selector);
void compute_siege_flow_field();
int32_t seed_siege_cell(int32_t file, int32_t rank, int32_t count);
void set_goal_flow_value(int32_t selector, int32_t cell, int32_t value);
int32_t goal_flow_value(int32_t selector, int32_t cell);
int32_t min_neighbor_goal_flow(int32_t selector, int32_t file, int32_t rank);
int32_t has_route_from_cell(int32_t selector, int32_t cell);
int32_t check_spawn_routes_open();

}  // namespace game
