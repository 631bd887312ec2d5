#!/usr/bin/env bash
# kill_during_saves.sh DRIVER MODULE [KILLS] [FOLDER]
#
# Starts save_crash_driver again and again on one data folder and kills it with
# SIGKILL at a random moment while it saves a campaign victory every frame. After
# every kill the store file must hold all or none of each frame's changes (every
# value derived from the same frame number), never an older frame than the last
# kill left, and the next start-up must remove the temporary files the killed
# process left behind. KILLS defaults to 600; FOLDER to a fresh one under /tmp.
set -euo pipefail

driver=$1
module=$2
kills=${3:-600}
root=${4:-${TMPDIR:-/tmp}}
dir=$(mktemp -d "$root/kill-during-saves-XXXXXX")
pid=
# A failed check must not leave the driver saving for ever into a removed folder.
trap 'if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi; rm -rf "$dir"' EXIT
store=$dir/brevanth.store

fail() {
  echo "kill_during_saves: after kill $kill: $*" >&2
  [ -f "$store" ] && sed 's/^/  /' "$store" >&2
  exit 1
}

# Prints the frame number the store holds (0 when there is no file yet), or
# fails when the file mixes frames or is damaged.
check_store() {
  [ -e "$store" ] || { echo 0; return; }
  awk '
    { if ($0 !~ /^[a-z_0-9]+=-?[0-9]+$/) { print "damaged line: " $0 > "/dev/stderr"; bad = 1; exit } }
    { split($0, kv, "="); v[kv[1]] = kv[2] + 0; keys++ }
    END {
      if (bad) exit 1
      n = v["campaign_cosmetics"]
      if (keys != 27) { print keys " keys, not 27" > "/dev/stderr"; exit 1 }
      want["campaign_unlocked_level"] = n % 21 + 1
      want["music_enabled"] = n % 2
      want["music_volume"] = n % 101; want["sfx_volume"] = (n + 1) % 101; want["voice_volume"] = (n + 2) % 101
      for (i = 0; i < 21; i++) want[sprintf("campaign_best_%02d", i + 1)] = (n + i) % 7
      for (k in want) if (v[k] != want[k]) { print k "=" v[k] " is not of frame " n > "/dev/stderr"; exit 1 }
      print n
    }' "$store"
}

last=0
left_behind=0
for ((kill = 1; kill <= kills; kill++)); do
  coproc DRIVER { exec "$driver" "$module" "$dir" 2>>"$dir/driver.err"; }
  pid=$DRIVER_PID
  read -r -t 60 word first <&"${DRIVER[0]}" || fail "the driver did not start"
  [ "$word" = ready ] || fail "the driver said: $word $first"
  # Its start-up removed what earlier kills left; its own temporary may exist already.
  for temp in "$store".tmp.*; do
    if [ -e "$temp" ] && [ "$temp" != "$store.tmp.$pid" ]; then fail "start-up left $temp"; fi
  done
  sleep "$(printf '0.%03d' $((RANDOM % 40)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  n=$(check_store) || fail "the store mixes frames or is damaged"
  [ "$n" -ge "$last" ] || fail "the store went back from frame $last to $n"
  [ "$n" -ge "$((first - 1))" ] || fail "the store lost frames: $n, started at $first"
  last=$n
  for temp in "$store".tmp.*; do
    if [ -e "$temp" ]; then left_behind=$((left_behind + 1)); fi
  done
done

echo "kill_during_saves: $kills kills, every store whole, the last at frame $last;" \
  "$left_behind temporary files left by killed writers, each gone after the next start-up"
