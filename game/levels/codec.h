// The level-code format: "QV2-" and the level's byte form in unpadded
// base64url, ending in a big-endian Adler-32 of the bytes before it. Version-1
// codes ("QV1-", with a profile table) are read, never written.
#pragma once

#include <cstdint>

#include "game/levels/codec_state.h"
#include "ostrel/abi.h"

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

}  // namespace game
