#include "game/levels/io.h"

#include "game/exports.h"

extern "C" {
int32_t level_import_buffer[4096];
int32_t level_import_buffer__length;
int32_t level_import_buffer__max_length = 4096;
int32_t level_code_buffer[4096];
int32_t level_code_buffer__length;
int32_t level_code_buffer__max_length = 4096;
}

namespace game {

void export_level_io_globals() {
  // The platform's text-buffer operations find a buffer by the id of its
  // array and its length by "<path>.length".
  export_i32_array("level_import_buffer", level_import_buffer);
  export_i32("level_import_buffer.length", &level_import_buffer__length);
  export_i32("level_import_buffer.max_length", &level_import_buffer__max_length);
  export_i32_array("level_code_buffer", level_code_buffer);
  export_i32("level_code_buffer.length", &level_code_buffer__length);
  export_i32("level_code_buffer.max_length", &level_code_buffer__max_length);
}

}  // namespace game
