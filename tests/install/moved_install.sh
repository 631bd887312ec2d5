#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the folder elsewhere and
# runs the game from there headless for 60 frames: nothing may point back at
# the build tree or at the first prefix.
set -euo pipefail
cmake_command=$1
build_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/corvellamont-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

"$cmake_command" --install "$build_dir" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
home=$work/moved/lib/corvellamont

# Each binary looks for its libraries beside itself and nowhere else.
for file in "$home"/bin/corvellamont "$home"/bin/*.so; do
  runpath=$(readelf -d "$file" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]$/\1/p')
  if [ "$runpath" != '$ORIGIN' ]; then
    echo "moved_install: $file has the library path '$runpath'" >&2
    exit 1
  fi
done
[ -f "$home/assets/fonts/Nunito-Bold.ttf" ] || { echo "moved_install: no assets beside the module" >&2; exit 1; }

cd "$work"  # not the build tree
"$work/moved/bin/corvellamont" --headless --frames 60 --data-dir "$work/data" \
  --screenshot-every 60 --out "$work/shots"
if [ ! -s "$work/shots/frame_000060.png" ]; then
  echo "moved_install: the moved game painted no 60th frame" >&2
  exit 1
fi
echo "moved_install: the moved install ran 60 frames"
