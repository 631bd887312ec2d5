#include "game/levels/codec.h"

#include "game/exports.h"

extern "C" {
uint8_t level_binary[3072];
int32_t level_binary__max_length = 3072;
int32_t level_codec_length;
int32_t level_codec_cursor;
int32_t level_codec_limit;
int32_t level_codec_ok;
int32_t level_code_version;
game::LegacyProfileTable legacy_level_profiles;
int32_t legacy_level_profiles__max_length = 32;
int32_t legacy_level_profile_count;
}

namespace game {

int32_t encode_active_level_code() { return 0; }
int32_t decode_level_code(OstrelId) { return 0; }
int32_t unpack_level_code_text(OstrelId) { return 0; }
int32_t verify_level_binary_checksum() { return 0; }
int32_t decode_level_v2_body() { return 0; }
int32_t decode_level_v1_body() { return 0; }
int32_t read_level_header(int32_t) { return 0; }
int32_t store_pending_spawn_position(int32_t, int32_t, int32_t) { return 0; }
int32_t read_codec_byte() { return 0; }
int32_t read_codec_varint() { return 0; }
int32_t write_codec_byte(int32_t) { return 0; }
int32_t write_codec_varint(int32_t) { return 0; }
int32_t base64url_digit_char(int32_t) { return 0; }
int32_t base64url_digit_value(int32_t) { return -1; }
int32_t enemy_kind_code(int32_t) { return 0; }
int32_t spawn_goal_bit(int32_t) { return 0; }
int32_t wrap_to_byte(int32_t) { return 0; }
int32_t widen_byte(int32_t) { return 0; }
int32_t is_legacy_profile_valid(int32_t) { return 0; }

void export_codec_globals() {}

}  // namespace game
