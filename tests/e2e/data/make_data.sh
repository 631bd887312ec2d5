#!/usr/bin/env bash
# Remakes the e2e test pictures and tones (committed; CI never runs this).
# Needs ImageMagick and ffmpeg. The SVG files are written by hand.
set -euo pipefail
cd "$(dirname "$0")"
# 16x16: red, green and blue quarters, the bottom-right quarter transparent.
convert -size 16x16 xc:none -fill '#ff0000' -draw 'rectangle 0,0 7,7' \
  -fill '#00ff00' -draw 'rectangle 8,0 15,7' -fill '#0000ff' -draw 'rectangle 0,8 7,15' PNG32:quad.png
# Sine tones told apart by frequency: music 440 Hz, effect 1000 Hz, voice 660 Hz.
tone() { ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=$1:duration=$2:sample_rate=48000" -ac 2 -b:a 96k "$3"; }
tone 440 0.25 music.mp3
tone 1000 0.15 effect.mp3
tone 660 0.5 voice.mp3
