// The level-code format: "QV2-" and the level's byte form in unpadded
// base64url, ending in a big-endian Adler-32 of the bytes before it. Version-1
// codes ("QV1-", with a profile table) are read, never written.
#pragma once

#include <cstdint>

#include "ostrel/abi.h"

namespace game {

constexpr int32_t kLevelBinaryCapacity = 3072;
constexpr int32_t kLegacyProfiles = 32;
constexpr int32_t kLevelCodeTickLimit = 32400;

struct LegacyProfileTable {
  int32_t kind[32];
  int32_t hp[32];
  int32_t speed_milli_cells_per_second[32];
  int32_t strike_damage[32];
  int32_t strike_cadence_ticks[32];
};

}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN
extern uint8_t level_binary[3072];
extern int32_t level_binary__max_length;
extern int32_t level_codec_length;
extern int32_t level_codec_cursor;
extern int32_t level_codec_limit;
extern int32_t level_codec_ok;
extern int32_t level_code_version;
extern game::LegacyProfileTable legacy_level_profiles;
extern int32_t legacy_level_profiles__max_length;
extern int32_t legacy_level_profile_count;
OSTREL_EXPORTS_END
}

namespace game {

int32_t encode_active_level_code();
int32_t decode_level_code(OstrelId buffer);
int32_t unpack_level_code_text(OstrelId buffer);
int32_t verify_level_binary_checksum();
int32_t decode_level_v2_body();
int32_t decode_level_v1_body();
int32_t read_level_header(int32_t version);
int32_t store_pending_spawn_position(int32_t index, int32_t tick, int32_t position);
int32_t read_codec_byte();
int32_t read_codec_varint();
int32_t write_codec_byte(int32_t value);
int32_t write_codec_varint(int32_t value);
int32_t base64url_digit_char(int32_t value);
int32_t base64url_digit_value(int32_t character);
int32_t enemy_kind_code(int32_t kind);
int32_t spawn_goal_bit(int32_t goal);
int32_t wrap_to_byte(int32_t value);
int32_t widen_byte(int32_t byte);
int32_t is_legacy_profile_valid(int32_t index);

void export_codec_globals();

}  // namespace game
