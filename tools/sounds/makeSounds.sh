#!/usr/bin/env bash
# Makes the kitchen's sounds into <folder>/audios: the new-order chime, the second phrase of a
# table announcement, "table N" for 0-99 and the bare numbers 31-999, spoken in Mongolian.
# Debian's espeak-ng has no Mongolian voice; the Kazakh one reads Mongolian Cyrillic well.
#
#   makeSounds.sh <folder> [<tables> <numbers>]
#
# The lists ("0 12 99") make only those sounds (and the two phrases), for a quick check.
# Every core speaks at once, and a sound made by an earlier run is kept: a file appears under
# its name only once it is complete, and a changed script makes them all again.
set -euo pipefail
out="$1/audios"
tables="${2-$(seq 0 99)}"
numbers="${3-$(seq 31 999)}"
mkdir -p "$out/others" "$out/numbers"
recipe=$(sha256sum <"$0" | cut -d' ' -f1)
if [ "$(cat "$out/.recipe" 2>/dev/null)" != "$recipe" ]; then
  rm -f "$out"/others/*.wav "$out"/numbers/*.wav
  echo "$recipe" >"$out/.recipe"
fi
# In the output's file system, so a finished sound is renamed into place in one step (what a
# killed run left there is thrown away).
rm -rf "$out"/.work.*
work=$(mktemp -d "$out/.work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# N in words; a number before another word takes its joining form ("гурван зуу").
words() {
  local units=(тэг нэг хоёр гурав дөрөв тав зургаа долоо найм ес)
  local unitsBefore=("" нэг хоёр гурван дөрвөн таван зургаан долоон найман есөн)
  local tens=("" арав хорь гуч дөч тавь жар дал ная ер)
  local tensBefore=("" арван хорин гучин дөчин тавин жаран далан наян ерэн)
  local n=$1 h=$(($1 / 100)) t=$(($1 / 10 % 10)) u=$(($1 % 10)) text=""
  if ((n == 0)); then echo "${units[0]}"; return; fi
  if ((h > 0)); then
    ((h > 1)) && text="${unitsBefore[h]} "
    if ((n % 100 > 0)); then text+="зуун "; else text+="зуу "; fi
  fi
  if ((t > 0)); then
    if ((u > 0)); then text+="${tensBefore[t]} "; else text+="${tens[t]} "; fi
  fi
  ((u > 0)) && text+="${units[u]}"
  echo "${text% }"
}

# Spoken, silence trimmed at both ends, 16 kHz mono.
speak() {
  local raw="$work/raw-$(basename "$2")"
  espeak-ng -v kk -s 230 -w "$raw" "$1"
  sox "$raw" -r 16000 -c 1 "$2" silence 1 0.02 1% reverse silence 1 0.02 1% reverse
  rm -f "$raw"
}

# A table sound is cut by the second phrase after 1.1 s: a longer one is sped up to fit.
fit() {
  local length
  length=$(soxi -D "$1")
  if awk -v l="$length" 'BEGIN { exit !(l > 1.05) }'; then
    local fitted="$work/fit-$(basename "$1")"
    sox "$1" "$fitted" tempo -s "$(awk -v l="$length" 'BEGIN { printf "%.3f", l / 1.0 }')"
    mv "$fitted" "$1"
  fi
}

# Where a sound goes, under audios/: sets `name` for "<kind> [<n>]" (no subshell: this runs
# for every sound on every build).
soundName() {
  case "$1" in
    chime) name=others/newOrder.wav ;;
    second) name=others/second-2.wav ;;
    table) name=numbers/table$2.wav ;;
    number) name=numbers/$2.wav ;;
  esac
}

# Makes one sound and renames it into place.
sound() {
  local kind=$1 n=${2-} name made
  soundName "$kind" "$n"
  made="$work/$(basename "$name")"
  case "$kind" in
    chime)
      sox -n -r 16000 -c 1 "$work/high.wav" synth 0.18 sine 1046.5 fade 0.01 0.18 0.06
      sox -n -r 16000 -c 1 "$work/low.wav" synth 0.30 sine 784 fade 0.01 0.30 0.15
      sox "$work/high.wav" "$work/low.wav" "$made" gain -3
      ;;
    second) speak "Захиалга бэлэн боллоо" "$made" ;;
    table)
      speak "Ширээ $(words "$n")" "$made"
      fit "$made"
      ;;
    number) speak "$(words "$n")" "$made" ;;
  esac
  mv "$made" "$out/$name"
}

# The sounds of one kind not made yet, one "<kind> [<n>]" a line (no trailing blank: xargs
# would join the next line to it).
missing() {
  local kind=$1 n name
  shift
  for n in "$@"; do
    soundName "$kind" "$n"
    [ -s "$out/$name" ] || echo "$kind${n:+ $n}"
  done
}

export out work
export -f words speak fit soundName sound
{
  missing chime ""
  missing second ""
  missing table $tables
  missing number $numbers
} | xargs -r -P "$(nproc)" -L 1 bash -c 'sound "$@"' sound
