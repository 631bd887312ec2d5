/*
 * Checks the balance tables and the small integer and wave helpers the game shares. Tuning edits
 * go into live_balance_data, sync_live_balance_data carries them over to balance_data, and
 * reset_match_state hands the result to the pieces. These tables are globals that outlive a test,
 * so a test that changes the live copy writes it again before it ends.
 */
#include <gtest/gtest.h>

#include "game/balance.h"
#include "game/levels/match_reset.h"
#include "game/model.h"

using namespace game;

namespace {

TEST(Balance, DefaultsAreWrittenOnFirstUse) {
  // Before any copy the match table is empty; a lookup fills in the defaults.
  live_balance_data.initialized = 0;
  EXPECT_EQ(piece_max_hp_for_kind(PIECE_ROOK), 150);
  EXPECT_EQ(balance_data.initialized, 1);
  EXPECT_EQ(piece_max_hp_for_kind(PIECE_QUEEN), 100);
  EXPECT_EQ(piece_armor_for_kind(PIECE_QUEEN), 2);
  EXPECT_EQ(piece_max_hp_for_kind(PIECE_KING), 400);
  EXPECT_EQ(piece_armor_for_kind(PIECE_KING), 3);
  // Kinds 6 and -1 lie outside the table and read as 0 instead of indexing past it.
  EXPECT_EQ(piece_armor_for_kind(6), 0);
  EXPECT_EQ(piece_armor_for_kind(-1), 0);
  EXPECT_EQ(piece_max_hp_for_kind(6), 0);
  live_balance_data.initialized = 1;
}

TEST(Balance, LiveChangesReachPiecesOnlyWhenPlaced) {
  sync_live_balance_data();
  reset_match_state();
  live_balance_data.piece_max_hp[PIECE_PAWN] = 90;
  sync_live_balance_data();
  EXPECT_EQ(balance_data.piece_max_hp[PIECE_PAWN], 90);
  // The sync alone leaves pieces already placed at 70; the reset below brings them to 90.
  EXPECT_EQ(game__pieces__max_hp[5], 70);
  reset_match_state();
  EXPECT_EQ(game__pieces__max_hp[5], 90);
  EXPECT_EQ(game__pieces__hp[15], 90);

  // An uninitialised live copy is not copied.
  live_balance_data.initialized = 0;
  live_balance_data.piece_max_hp[PIECE_PAWN] = 5;
  sync_live_balance_data();
  EXPECT_EQ(balance_data.piece_max_hp[PIECE_PAWN], 90);

  live_balance_data.initialized = 1;
  live_balance_data.piece_max_hp[PIECE_PAWN] = 70;
  sync_live_balance_data();
}

TEST(Balance, CopyCarriesTheCreepTablesToo) {
  live_balance_data.enemy_strike_damage[ENEMY_BOSS] = 31;
  sync_live_balance_data();
  EXPECT_EQ(balance_data.enemy_strike_damage[ENEMY_BOSS], 31);
  EXPECT_EQ(balance_data.enemy_strike_cadence[ENEMY_RUNNER], 60);
  live_balance_data.enemy_strike_damage[ENEMY_BOSS] = 28;
  sync_live_balance_data();
}

TEST(SharedArithmetic, ClampsAndSigns) {
  EXPECT_EQ(abs_i32(-4), 4);
  EXPECT_EQ(abs_i32(4), 4);
  EXPECT_EQ(sign_i32(-9), -1);
  EXPECT_EQ(sign_i32(0), 0);
  EXPECT_EQ(sign_i32(3), 1);
  EXPECT_EQ(clamp_tier(0), 1);
  EXPECT_EQ(clamp_tier(10), 9);
  EXPECT_EQ(clamp_tier(4), 4);
  EXPECT_EQ(clamp_mission(22), 21);
  EXPECT_EQ(clamp_mission(-5), 1);
  EXPECT_EQ(clamp_percent(-3), 0);
  EXPECT_EQ(clamp_percent(101), 100);
}

// An odd period splits unevenly: with 61 the rise takes 30 ticks and the fall 31, so tick 31 gives
// (61 - 31) / 31. Times outside one period wrap, -15 landing on 45, and periods of 1 or less give
// 0.
TEST(SharedArithmetic, TriangleWave) {
  struct Case {
    int32_t t, period;
    float expected;
  };
  const Case cases[] = {
      {0, 60, 0.0f},   {15, 60, 0.5f}, {30, 60, 1.0f}, {45, 60, 0.5f},
      {-15, 60, 0.5f}, {75, 60, 0.5f}, {30, 61, 1.0f}, {31, 61, 30.0f / 31.0f},
      {7, 1, 0.0f},    {7, 0, 0.0f},   {-7, -3, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " / " << c.period);
    EXPECT_FLOAT_EQ(triangle_wave(c.t, c.period), c.expected);
  }
  EXPECT_FLOAT_EQ(triangle_wave(-15, 60), triangle_wave(45, 60));
}

}  // namespace
