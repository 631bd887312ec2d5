#include "game/view/field_guide.h"

namespace game {

void draw_field_guide() {}
void draw_field_guide_entry(int32_t, float) {}
void draw_field_guide_portraits() {}

}  // namespace game
