// The full match reset, which gives nearly every game global its start value,
// and the form of it a launcher starts a run with.
#pragma once

namespace game {

// The active run definition back to the standard rules, every owner's start
// values (the lifetimes of its rows), the standard army, then the flow fields
// rebuilt for it.
void reset_match_state();
// The reset a launcher starts a run with: the rows whose lifetime is CARRIED
// keep the values they had (the unlocked tier with its pending save, the
// tutorial seen), so a run started from a menu loses no progress.
void reset_match_for_launch();

}  // namespace game
