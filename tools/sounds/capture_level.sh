#!/usr/bin/env bash
# Captures a level played by the autoplayer three times, headless and with the same seed: music only
# (effects volume 0), effects only (music volume 0) and both, then prints each capture's per-second
# levels and how the effects' louder seconds stand against the music.
#   tools/sounds/capture_level.sh build/release/apps/brindlefrost/brindlefrost OUTDIR [LEVEL_INDEX] [SECONDS]
set -euo pipefail
exe=$1 out=$2 level=${3:-0} seconds=${4:-30}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
for kind in music effects both; do
  d=$out/$kind
  rm -rf "$d" && mkdir -p "$d"
  printf 'currentLevel : 9 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean' >"$d/PlayerPrefs.txt"
  case $kind in
    music) echo 'effectsVolume = 0' ;;
    effects) echo 'musicVolume = 0' ;;
    both) echo '# the default volumes' ;;
  esac >"$d/settings.ini"
  printf '%s\n' 'wait-scene 1' 'press PlayPlayerMenu' 'wait-tag LevelSelectionMenu 10' 'wait 1' \
    "press OnLevelButtonPress:$level" 'wait 5' 'press Play' 'wait 1' 'bot on' "wait $seconds" 'quit' >"$d/script.txt"
  "$exe" --headless --seed 1 --data-dir "$d" --script "$d/script.txt" --audio-capture "$out/$kind.wav" 2>"$d/log.txt"
done
python3 "$here/second_levels.py" "$out/music.wav" "$out/effects.wav" --last "$seconds"
python3 "$here/second_levels.py" "$out/both.wav" --last "$seconds"
