// Every sprite and text run the game draws, each written once. The record
// globals, their registration, the loader and the validation are all
// expanded from these tables, so a record cannot be declared and forgotten.
#pragma once

// clang-format off
// Single sprites: S(step, name, file, raster width, raster height); family
// elements: E(step, family, index, file, raster width, raster height). Table order
// is load order within a step.
#define CORVELLAMONT_SPRITE_TABLE(S, E) \
  S(1, briefing_bg, "../assets/svg/bg_briefing_hybrid.svg", 360, 720) \
  S(1, tier_bg, "../assets/svg/bg_tier_selection.svg", 360, 720) \
  S(1, opening_art, "../assets/ui/opening_command_chamber_v1/master.png", 360, 720) \
  S(1, logo, "../assets/svg/logo_brevanth.svg", 256, 256) \
  S(1, tier_card, "../assets/svg/ui_tier_card.svg", 88, 88) \
  S(1, briefing_panel, "../assets/svg/ui_briefing_panel.svg", 304, 350) \
  S(1, route_arrow, "../assets/svg/ui_route_arrow.svg", 32, 32) \
  S(1, scamp_portrait, "../assets/characters/presentation_scamp_v1/master.png", 120, 120) \
  S(1, runner_portrait, "../assets/characters/presentation_runner_v1/master.png", 86, 86) \
  S(1, primary_button, "../assets/svg/ui_primary_button.svg", 304, 50) \
  S(1, secondary_button, "../assets/svg/ui_secondary_button.svg", 208, 100) \
  E(2, pieces, 1, "../assets/characters/base_painted_v1/masters/piece_knight.png", 72, 72) \
  S(3, move, "../assets/svg/icon_move.svg", 96, 96) \
  S(4, destination, "../assets/svg/fx_destination_dot.svg", 64, 64) \
  E(5, enemies, 0, "../assets/characters/base_painted_v1/masters/creep_scamp.png", 64, 64) \
  E(6, enemies, 1, "../assets/characters/base_painted_v1/masters/creep_runner.png", 64, 64) \
  S(7, charge, "../assets/svg/fx_action_charge.svg", 96, 96) \
  E(8, pieces, 5, "../assets/characters/base_painted_v1/masters/piece_king.png", 82, 82) \
  S(9, guard_aura, "../assets/svg/fx_guard_aura.svg", 136, 136) \
  S(10, goal_aura, "../assets/svg/fx_goal_aura.svg", 124, 124) \
  S(10, move_trail, "../assets/svg/fx_move_trail.svg", 405, 27) \
  E(11, pieces, 0, "../assets/characters/base_painted_v1/masters/piece_pawn.png", 64, 64) \
  E(12, pieces, 2, "../assets/characters/base_painted_v1/masters/piece_bishop.png", 64, 64) \
  E(13, pieces, 3, "../assets/characters/base_painted_v1/masters/piece_rook.png", 64, 64) \
  E(14, pieces, 4, "../assets/characters/base_painted_v1/masters/piece_queen.png", 64, 64) \
  E(15, enemies, 2, "../assets/characters/base_painted_v1/masters/creep_brute.png", 64, 64) \
  E(16, enemies, 3, "../assets/characters/base_painted_v1/masters/creep_shield.png", 64, 64) \
  E(17, enemies, 4, "../assets/characters/base_painted_v1/masters/creep_wisp.png", 64, 64) \
  E(18, enemies, 5, "../assets/characters/base_painted_v1/masters/creep_boss_gambit.png", 112, 112) \
  S(19, health, "../assets/svg/icon_core_health.svg", 96, 96) \
  S(20, settings, "../assets/svg/icon_settings.svg", 96, 96) \
  S(21, speed, "../assets/svg/icon_speed.svg", 96, 96) \
  S(22, selection, "../assets/svg/fx_selection_ring.svg", 128, 128) \
  S(23, gameplay_bg, "../assets/svg/bg_gameplay_hybrid.svg", 360, 720) \
  S(24, cooldown_stopwatch, "../assets/svg/icon_cooldown_stopwatch.svg", 64, 64) \
  S(24, bar_track, "../assets/svg/ui_bar_track.svg", 128, 16) \
  S(24, bar_health, "../assets/svg/ui_bar_health.svg", 128, 16) \
  S(24, bar_cooldown, "../assets/svg/ui_bar_cooldown.svg", 128, 16) \
  S(24, bar_energy, "../assets/svg/ui_bar_energy.svg", 128, 16) \
  S(25, powered_aura, "../assets/svg/fx_powered_aura.svg", 148, 148) \
  S(26, impact_preview, "../assets/svg/fx_impact_preview.svg", 64, 64) \
  S(26, attack_beam, "../assets/svg/fx_attack_beam.svg", 360, 20) \
  S(26, impact_burst, "../assets/svg/fx_impact_burst.svg", 64, 64) \
  S(26, target_reticle, "../assets/svg/fx_target_reticle.svg", 124, 124) \
  S(27, command_confirm, "../assets/svg/ui_command_confirm.svg", 668, 192) \
  S(27, gambit_overlay, "../assets/svg/ui_gambit_overlay.svg", 348, 224) \
  S(27, victory_overlay, "../assets/svg/ui_victory_overlay.svg", 334, 212) \
  S(27, defeat_overlay, "../assets/svg/ui_defeat_overlay.svg", 334, 212)

// Single text runs: T(name, font, text).
#define CORVELLAMONT_TEXT_TABLE(T) \
  T(brevanth_title, title, "CORVELLAMONT") \
  T(first_breach, large, "THE FIRST BREACH") \
  T(play, large, "PLAY") \
  T(tier_locked, small, "LOCKED") \
  T(tutorial, large, "TUTORIAL") \
  T(exit, medium, "EXIT") \
  T(select_mode, large, "SELECT MODE") \
  T(choose_mode, medium, "CHOOSE HOW TO PLAY") \
  T(back, medium, "BACK") \
  T(campaign_mode, large, "CAMPAIGN") \
  T(custom_assault_mode, large, "CUSTOM ASSAULT") \
  T(custom_assault_detail, medium, "PLAY AND SHARE QV2 CODES") \
  T(clear_to_unlock_tier, small, "CLEAR TO UNLOCK TIER") \
  T(tier_cleared_replay, small, "TIER CLEARED  REPLAY ANY TIME") \
  T(final_tier, small, "FINAL TIER  MASTER THE ASSAULT") \
  T(select_assault, large, "SELECT ASSAULT") \
  T(tier_unlocked, small, "OPEN") \
  T(selected, small, "SELECTED") \
  T(enemy_speed_label, small, "ENEMY SPEED") \
  T(strike_damage_label, small, "STRIKE DAMAGE") \
  T(level_codes, medium, "LEVEL CODES") \
  T(guide, small, "GUIDE") \
  T(modes, medium, "MODES") \
  /* Three runs use the small font: in the medium one they are wider than */ \
  /* the canvas or their button (the level-code line, the guide's back */     \
  /* button over the settings, the music switch when off). */                \
  T(share_or_paste, small, "COPY THIS ASSAULT OR PASTE A SHARED CODE") \
  T(paste_shared_code, medium, "PASTE A SHARED QV2 CODE") \
  T(copy_tier_code, medium, "COPY TIER") \
  T(copy_custom_code, medium, "COPY CUSTOM") \
  T(paste_level_code, medium, "PASTE CODE") \
  T(paste_another_code, medium, "PASTE NEW") \
  T(custom_level_ready, large, "CUSTOM LEVEL READY") \
  T(invalid_level_code, medium, "INVALID LEVEL CODE") \
  T(level_code_copied, medium, "LEVEL CODE COPIED") \
  T(clipboard_unavailable, medium, "CLIPBOARD UNAVAILABLE") \
  T(variants_label, medium, "ENEMY VARIANTS") \
  T(spawns_label, medium, "SCHEDULED SPAWNS") \
  T(play_custom, large, "PLAY CUSTOM LEVEL") \
  T(cancel, medium, "CANCEL") \
  T(choose_difficulty, small, "CHOOSE YOUR DIFFICULTY") \
  T(select_level, title, "SELECT MISSION") \
  T(enemy_health_label, guide, "HEALTH") \
  T(mission_label, guide, "MISSION") \
  T(level_locked, guide, "LOCKED") \
  T(level_ready, guide, "READY") \
  T(begin_mission, large, "BEGIN MISSION") \
  T(next_chapter, medium, "NEXT") \
  T(previous_chapter, medium, "PREVIOUS") \
  T(make_your_move, large, "MAKE YOUR MOVE") \
  T(tap_a_piece, large, "1  SELECT A PIECE") \
  T(tap_a_gold_dot, large, "2  CHOOSE A GLOWING CELL") \
  T(tap_that_dot_again, large, "3  CONFIRM THE COMMAND") \
  T(moves_are_your_attacks, large, "MOVES ARE YOUR ATTACKS") \
  T(no_auto_attacks, large, "NO AUTO ATTACKS") \
  T(two_creep_plans, large, "ENEMY OBJECTIVES") \
  T(coral_hunts_the_king, large, "HUNTERS STRIKE THE KING") \
  T(blue_crosses_the_edge, medium, "PILGRIMS SEEK THE POWER EDGE") \
  T(then_turns_back_strong, medium, "THEN RETURN EMPOWERED") \
  T(plan_your_commands, large, "COMMAND ECONOMY") \
  T(one_charge_each_ten_sec, large, "RECHARGE EVERY 10 SECONDS") \
  T(save_up_to_three, large, "BANK UP TO 3 COMMANDS") \
  T(moved_piece_rests_thirty_sec, large, "30 SEC RECOVERY") \
  T(cooldown_thirty, large, "30") \
  T(piece_recovery, medium, "PIECE RECOVERY") \
  T(keep_the_king_safe, large, "KEEP THE KING SAFE") \
  T(skip, large, "SKIP") \
  T(next, large, "NEXT") \
  T(commands, medium, "COMMANDS") \
  T(confirm_move, large, "CONFIRM MOVE") \
  T(next_small, small, "NEXT") \
  T(glossary_title, title, "FIELD GUIDE") \
  T(glossary_piece_rule, guide, "NON-PAWN DAMAGE: 100 / 60 / 30") \
  T(glossary_command_rule, guide, "1 COMMAND / 30 SEC REST / GUARD") \
  T(glossary_hunter_rule, guide, "HUNTERS: ROUTE TO KING") \
  T(glossary_pilgrim_rule, guide, "PILGRIMS: EDGE, THEN KING") \
  T(glossary_power_rule, guide, "POWERED: HP +25 / SPEED +10 / HIT +35") \
  T(glossary_breach_rule, guide, "NO ROUTE: ATTACK A DEFENDER") \
  T(previous, medium, "BACK") \
  T(close, medium, "CLOSE") \
  T(back_to_settings, small, "BACK TO SETTINGS") \
  T(settings_title, title, "SETTINGS") \
  T(music, large, "MUSIC") \
  T(music_on, medium, "ON") \
  T(music_stopped, medium, "OFF - STOPPED") \
  T(music_volume, large, "MUSIC VOLUME") \
  T(sound_effects, large, "SOUND EFFECTS") \
  T(voice_over, large, "VOICE OVER") \
  T(resume, large, "RESUME") \
  T(settings_guide, large, "FIELD GUIDE") \
  T(exit_level, medium, "EXIT LEVEL") \
  T(abandon_level, title, "ABANDON LEVEL?") \
  T(run_progress_lost, small, "CURRENT RUN PROGRESS WILL BE LOST") \
  T(advisor_title, title, "THE ROYAL ADVISOR") \
  T(advisor_briefing, medium, "MISSION BRIEFING") \
  T(advisor_preparing, guide, "PREPARING VOICE BRIEFING") \
  T(advisor_playing, guide, "VOICE BRIEFING PLAYING") \
  T(advisor_complete, guide, "VOICE BRIEFING COMPLETE") \
  T(advisor_voice_off, guide, "VOICE OFF - KEY ORDERS SHOWN") \
  T(advisor_continue, small, "ADVISOR CONTINUES WHILE YOU PLAY") \
  T(advisor_begin, large, "BEGIN ASSAULT") \
  T(power, medium, "POWER") \
  T(range, medium, "RANGE") \
  T(king, medium, "KING HP") \
  T(wave, medium, "ASSAULT") \
  T(fort, medium, "FORT") \
  T(victory, title, "VICTORY") \
  T(tap_to_restart, large, "TAP TO CONTINUE") \
  T(king_fallen, title, "KING FALLEN") \
  T(confirm_strike, large, "CONFIRM STRIKE") \
  T(tap_to_confirm, small, "TAP TO COMMIT COMMAND") \
  T(hits, small, "HITS") \
  T(ko, small, "KO") \
  T(attack_tiers, small, "LAND 100  NEAR 60  PATH 30") \
  T(pawn_effect, small, "CAPTURE HIT  HEAL 15") \
  T(pawn_advance_effect, small, "ADVANCE  HEAL 15") \
  T(pawn_promote_effect, small, "PROMOTES TO QUEEN  HEAL 15") \
  T(knight_effect, small, "STUN 1.5 SEC") \
  T(bishop_effect, small, "SLOW 3 SEC") \
  T(rook_effect, small, "PUSH SURVIVORS") \
  T(queen_effect, small, "PRIORITY MAX 6") \
  T(king_effect, small, "HEAL AND GUARD") \
  T(assault_cleared, small, "ASSAULT CLEARED") \
  T(assault_failed, small, "ASSAULT FAILED") \
  T(tier_label, small, "TIER") \
  T(waves_label, small, "WAVE") \
  T(pieces_lost_label, small, "LOST") \
  T(difficulty_label, guide, "DIFFICULTY") \
  T(commands_left, guide, "COMMANDS LEFT") \
  T(ward_status, guide, "WARDS BLOCK ROUTES - SHIFT EACH WAVE") \
  T(power_edge_status, guide, "ACTIVE POWER EDGE - SHIFTS EVERY 2 WAVES") \
  T(choose_gambit, large, "CHOOSE A GAMBIT") \
  T(permanent_upgrade, medium, "CHOOSE ONE PERMANENT UPGRADE") \
  T(fortify, medium, "FORTIFY") \
  T(percent, medium, "%")

// X receives only the string, so an element's index is its position in the list, counted from 0:
// page 3 is element 2. The page number and the total are part of each string, and a fifth page
// would mean editing all four as well as the capacity in CORVELLAMONT_TEXT_FAMILY_TABLE. That
// capacity, not the length of this list, sizes the record arrays declared in assets.h.
#define CORVELLAMONT_TEXTS_GLOSSARY_PAGE_TITLES(X) \
  X("PIECES  -  PAGE 1 OF 4") \
  X("PIECES  -  PAGE 2 OF 4") \
  X("ENEMIES  -  PAGE 3 OF 4") \
  X("ENEMIES  -  PAGE 4 OF 4")

// The six pieces come first and the six enemies after them, each group in the order of its sprite
// family indexes in CORVELLAMONT_SPRITE_TABLE. A piece kind is thus its own index here, while an
// enemy kind needs 6 added: the wisp is enemy sprite 4 and name 10. Reordering either group
// separates the names from the portraits and from the glossary lines, which follow the same order.
#define CORVELLAMONT_TEXTS_GLOSSARY_NAMES(X) \
  X("PAWN") \
  X("KNIGHT") \
  X("BISHOP") \
  X("ROOK") \
  X("QUEEN") \
  X("KING") \
  X("SCAMP") \
  X("RUNNER") \
  X("BRUTE") \
  X("SHIELD") \
  X("WISP") \
  X("BOSS")

// Three lines belong to each entry of the names list, so entry n owns elements 3n to 3n + 2: the
// knight, name 1, has 3 to 5, and the wisp, name 10, has 30 to 32. An entry with less to say still
// needs three strings, or all later entries shift; that is why some lines repeat. The figures are
// plain text, and some also stand in the single runs, such as the 1.5 second stun in
// knight_effect, so a rule change must be carried into both places.
#define CORVELLAMONT_TEXTS_GLOSSARY_LINES(X) \
  X("FORWARD 1, OR 2 AT START") \
  X("CAPTURES 1 DIAGONALLY") \
  X("HEALS 15; BECOMES QUEEN") \
  X("L-MOVE; JUMPS BLOCKERS") \
  X("STUNS HITS 1.5 SEC") \
  X("LONG LEG FIRST ON PATH") \
  X("SLIDES DIAGONALLY") \
  X("SLOWS HITS 3 SEC") \
  X("CLEAR PATH REQUIRED") \
  X("SLIDES IN STRAIGHT LINES") \
  X("PUSHES SURVIVORS 1 CELL") \
  X("CLEAR PATH REQUIRED") \
  X("STRAIGHT OR DIAGONAL SLIDE") \
  X("STRIKES UP TO 6 FOES") \
  X("CLEAR PATH REQUIRED") \
  X("MOVES 1 CELL ANY WAY") \
  X("HEALS 25; NEIGHBORS 15") \
  X("MUST SURVIVE") \
  X("BALANCED FRONT-LINE CREEP") \
  X("STANDARD SPEED + STRIKES") \
  X("FOLLOWS ITS OBJECTIVE") \
  X("FASTEST; MOST STRIKES") \
  X("LIGHT DAMAGE PER HIT") \
  X("FOLLOWS ITS OBJECTIVE") \
  X("SLOW, TOUGH, HEAVY HITS") \
  X("SIEGE: ATTACKS BLOCKERS") \
  X("SMASHES A CLOSED ROUTE") \
  X("TOUGH, STEADY ADVANCE") \
  X("STRONG, MEASURED HITS") \
  X("FOLLOWS ITS OBJECTIVE") \
  X("QUICK, RAPID LIGHT HITS") \
  X("FOLLOWS ITS OBJECTIVE") \
  X("MOBILE PRESSURE") \
  X("TOUGHEST; HARDEST HITS") \
  X("SIEGE: ATTACKS BLOCKERS") \
  X("SMASHES A CLOSED ROUTE")

// Three titles fill a family of capacity 3, addressed from 0, so MASTERY is element 2. A further
// chapter needs the capacity raised along with its string. These runs use the large font, whereas
// the mission titles use the medium one, so a long title takes more width here than it would
// there.
#define CORVELLAMONT_TEXTS_CHAPTER_TITLES(X) \
  X("FOUNDATIONS") \
  X("ADAPTATION") \
  X("MASTERY")

#define CORVELLAMONT_TEXTS_MISSION_TITLES(X) \
  X("HOLD THE KING") \
  X("FORKED GATE") \
  X("PILGRIM ROAD") \
  X("THIN LINE") \
  X("COMMAND RUSH") \
  X("BREACH DOCTRINE") \
  X("THE GATEBREAKER") \
  X("CROSSWINDS") \
  X("ROYAL MARCH") \
  X("WARDED SQUARES") \
  X("LAST RESERVES") \
  X("DIVIDED PURPOSE") \
  X("GAMBIT MARKET") \
  X("TWIN ENGINES") \
  X("ROYAL RELAY") \
  X("COMMAND FAMINE") \
  X("SHIFTING EDGE") \
  X("FOG SIGNALS") \
  X("ENCIRCLEMENT") \
  X("CHECKMATE STUDY") \
  X("THE GRAND GAMBIT")

// The names run from the mildest to the hardest, and the position is the only link between a
// difficulty number and its name: 0 reads VERY EASY and 5 reads EXTREME. A name added in the
// middle renumbers those after it, so whatever number selects a difficulty has to change with it.
#define CORVELLAMONT_TEXTS_DIFFICULTY_NAMES(X) \
  X("VERY EASY") \
  X("EASY") \
  X("MEDIUM") \
  X("HARD") \
  X("VERY HARD") \
  X("EXTREME")

// Each string sums up one kind of victory condition, picked by index, so the order has to agree
// with the numbers that stand for those kinds. The last one, element 5, covers the whole
// three-post task in general words; the relay list below has the same task worded for each single
// post. A change to the number of posts touches both lists.
#define CORVELLAMONT_TEXTS_CAMPAIGN_OBJECTIVES(X) \
  X("CLEAR EVERY CREEP") \
  X("DEFEAT THE BOSS AND ESCORT") \
  X("HOLD THE MARKED CENTER") \
  X("SURVIVE UNTIL TIME EXPIRES") \
  X("ELIMINATE THE MARKED TARGETS") \
  X("VISIT THREE POSTS THEN CLEAR")

// Progress wording for the three-post objective: post n is element n - 1, so the second post reads
// element 1. The post number and the total are written into the strings instead of being drawn
// with the digits family. There is no element for a state after the third post, so an index taken
// from a count of visited posts must stop at 2.
#define CORVELLAMONT_TEXTS_RELAY_OBJECTIVES(X) \
  X("VISIT POST 1 OF 3 THEN CLEAR") \
  X("VISIT POST 2 OF 3 THEN CLEAR") \
  X("VISIT POST 3 OF 3 THEN CLEAR")

// Thirteen strings stand here, while the family is declared with capacity 17, so elements 13 to 16
// receive no text from this list. The highest index with a string is 12, LIMITED COMMANDS; the
// capacity is no guide to which modifiers have wording. Element 0 is the plain case, STANDARD
// RULES. New wording belongs at the end, where it leaves the existing indexes alone and still fits
// the declared arrays.
#define CORVELLAMONT_TEXTS_CAMPAIGN_MODIFIERS(X) \
  X("STANDARD RULES") \
  X("FORKED GATES") \
  X("PILGRIM PRESSURE") \
  X("FAST COMMANDS") \
  X("SIEGE PRESSURE") \
  X("CROSSWINDS") \
  X("WARDED SQUARES") \
  X("DIVIDED PURPOSE") \
  X("GAMBIT MARKET") \
  X("SCARCE COMMANDS") \
  X("SHIFTING POWER EDGE") \
  X("FOG SIGNALS") \
  X("LIMITED COMMANDS")

// Three lines per mission in the order of the mission titles, 21 times 3 making the capacity of
// 63. Mission m starts at element 3m: ROYAL RELAY is title 14, so its lines are 42 to 44, from
// VISIT THE THREE ROYAL POSTS to THEN CLEAR THE ASSAULT. One line added or dropped shifts the
// advice of every later mission. Some lines quote mission settings as words, such as the eighteen
// commands in element 58 for CHECKMATE STUDY, and these do not follow the settings by themselves.
#define CORVELLAMONT_TEXTS_CAMPAIGN_ADVICE_LINES(X) \
  X("COMMAND A PIECE TO ATTACK") \
  X("PREVIEW BEFORE YOU COMMIT") \
  X("THE KING MUST SURVIVE") \
  X("TWO GATES FEED THE ASSAULT") \
  X("WATCH BOTH SIDES") \
  X("MOVE TO RESHAPE THEIR ROUTES") \
  X("PILGRIMS SEEK THE POWER EDGE") \
  X("THEY RETURN EMPOWERED") \
  X("INTERCEPT THEM EARLY") \
  X("YOU BEGIN WITH FEWER DEFENDERS") \
  X("OPEN SPACE CUTS BOTH WAYS") \
  X("PRESERVE FLEXIBLE PIECES") \
  X("COMMANDS RECHARGE FASTER") \
  X("PRESSURE SHIFTS WITH THE WIND") \
  X("PIECE COOLDOWNS STILL MATTER") \
  X("SIEGE CREEPS ATTACK DEFENDERS") \
  X("A CLOSED ROUTE IS NOT SAFE") \
  X("MOVE OR STRIKE BEFORE THE BREACH") \
  X("DEFEAT THE GATEBREAKER") \
  X("ITS ESCORT USES BOTH GATES") \
  X("SAVE COMMANDS FOR THE ARRIVAL") \
  X("THE ACTIVE APPROACH KEEPS SHIFTING") \
  X("FOLLOW THE PRESSURE") \
  X("KEEP A MOBILE RESERVE") \
  X("MOVE THE KING INTO THE CENTER") \
  X("HOLD FOR TEN SECONDS") \
  X("LEAVING RESETS THE COUNT") \
  X("WARDS BLOCK ENEMY ROUTES") \
  X("YOUR PIECES MAY CROSS THEM") \
  X("THE WARDS WILL MOVE") \
  X("THE ROSTER STARTS DEPLETED") \
  X("FALLEN DEFENDERS DO NOT RETURN") \
  X("PROTECT THE KING FIRST") \
  X("ENEMIES SEEK DIFFERENT GOALS") \
  X("READ EACH ROUTE") \
  X("CATCH PATHS WHERE THEY CROSS") \
  X("GAMBITS ARRIVE EARLIER") \
  X("BUILD A PLAN AROUND YOUR CHOICES") \
  X("POWER RANGE OR FORTIFY") \
  X("TWO BOSSES MUST FALL") \
  X("MIXED GOALS SPLIT THE BOARD") \
  X("DO NOT EMPTY YOUR COMMAND BANK") \
  X("VISIT THE THREE ROYAL POSTS") \
  X("REACH THEM IN ORDER") \
  X("THEN CLEAR THE ASSAULT") \
  X("COMMANDS RECHARGE SLOWLY") \
  X("BANK BEFORE THE CRISIS") \
  X("VALUE MULTI-TARGET MOVES") \
  X("THE POWER EDGE MOVES") \
  X("PILGRIM ROUTES WILL REFORM") \
  X("RECHECK THE BOARD EACH PHASE") \
  X("FOG HIDES DISTANT ENEMIES") \
  X("SIGNALS REVEAL THE BOARD BRIEFLY") \
  X("NEARBY PIECES KEEP CONTACT") \
  X("YOU BEGIN IN A THIN FORMATION") \
  X("GATES AND GOALS KEEP SHIFTING") \
  X("FALLEN DEFENDERS STAY LOST") \
  X("ELIMINATE THE MARKED TARGETS") \
  X("YOU HAVE EIGHTEEN COMMANDS") \
  X("EVERY MOVE MUST SERVE THE STUDY") \
  X("THE POWER EDGE WILL SHIFT") \
  X("GAMBITS ARRIVE EARLY") \
  X("BREAK THE FINAL SIEGE ENGINE")

// One whole string per tier, nine to match kTiers in tiers.h. Tiers count from 1 and elements from
// 0, so tier t is element t - 1, the same step as the rows of kTierPercents: tier 9 is element 8.
// Tier 0 would give index -1, which a RecordRef uses to mark a single record and not a family
// element.
#define CORVELLAMONT_TEXTS_SELECTED_TIERS(X) \
  X("SELECTED TIER 1") \
  X("SELECTED TIER 2") \
  X("SELECTED TIER 3") \
  X("SELECTED TIER 4") \
  X("SELECTED TIER 5") \
  X("SELECTED TIER 6") \
  X("SELECTED TIER 7") \
  X("SELECTED TIER 8") \
  X("SELECTED TIER 9")

// This list has the same order and the same t - 1 index as the selected tiers, so one index serves
// both: element 3 is SELECTED TIER 4 there and BEGIN TIER 4 here. A tenth tier needs a string in
// both lists, both capacities raised, and kTiers and its table extended, since nothing here is
// derived from kTiers. The two families differ in font, large here and medium there, so their
// measured widths cannot be shared.
#define CORVELLAMONT_TEXTS_BEGIN_TIERS(X) \
  X("BEGIN TIER 1") \
  X("BEGIN TIER 2") \
  X("BEGIN TIER 3") \
  X("BEGIN TIER 4") \
  X("BEGIN TIER 5") \
  X("BEGIN TIER 6") \
  X("BEGIN TIER 7") \
  X("BEGIN TIER 8") \
  X("BEGIN TIER 9")

// Text families: F(name, font, capacity, element list). The digits are made by
// the sprite loader's last step, so they are listed apart.
#define CORVELLAMONT_TEXT_FAMILY_TABLE(F) \
  F(glossary_page_titles, medium, 4, CORVELLAMONT_TEXTS_GLOSSARY_PAGE_TITLES) \
  F(glossary_names, medium, 12, CORVELLAMONT_TEXTS_GLOSSARY_NAMES) \
  F(glossary_lines, guide, 36, CORVELLAMONT_TEXTS_GLOSSARY_LINES) \
  F(chapter_titles, large, 3, CORVELLAMONT_TEXTS_CHAPTER_TITLES) \
  F(mission_titles, medium, 21, CORVELLAMONT_TEXTS_MISSION_TITLES) \
  F(difficulty_names, small, 6, CORVELLAMONT_TEXTS_DIFFICULTY_NAMES) \
  F(campaign_objectives, small, 6, CORVELLAMONT_TEXTS_CAMPAIGN_OBJECTIVES) \
  F(relay_objectives, small, 3, CORVELLAMONT_TEXTS_RELAY_OBJECTIVES) \
  F(campaign_modifiers, guide, 17, CORVELLAMONT_TEXTS_CAMPAIGN_MODIFIERS) \
  F(campaign_advice_lines, small, 63, CORVELLAMONT_TEXTS_CAMPAIGN_ADVICE_LINES) \
  F(selected_tiers, medium, 9, CORVELLAMONT_TEXTS_SELECTED_TIERS) \
  F(begin_tiers, large, 9, CORVELLAMONT_TEXTS_BEGIN_TIERS)
// clang-format on
