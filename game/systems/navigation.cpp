#include "game/systems/navigation.h"

#include "game/model.h"

namespace game {

void recompute_flow_fields() { game__fields_dirty = 0; }
void compute_goal_flow_field(int32_t) {}
void compute_siege_flow_field() {}
int32_t seed_siege_cell(int32_t, int32_t, int32_t count) { return count; }
void set_goal_flow_value(int32_t, int32_t, int32_t) {}
int32_t goal_flow_value(int32_t, int32_t) { return 0; }
int32_t min_neighbor_goal_flow(int32_t, int32_t, int32_t) { return kUnreachable; }
int32_t has_route_from_cell(int32_t, int32_t) { return 0; }
int32_t check_spawn_routes_open() { return 1; }
int32_t is_cell_blocked(int32_t, int32_t) { return 0; }
int32_t is_king_neighbor_cell(int32_t, int32_t) { return 0; }
int32_t is_power_edge_cell(int32_t, int32_t) { return 0; }
int32_t is_warded_cell(int32_t, int32_t) { return 0; }
int32_t current_phase_index() { return 0; }

}  // namespace game
