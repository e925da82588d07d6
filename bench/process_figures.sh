#!/usr/bin/env bash
# The program's figures as a process: its size; the time from start to the title screen, and from
# the Enter after the latitude to the first byte of the first chart; the export of one latitude
# against the floor program (bench/floor.c); the peak memory of a whole interactive pass
# (latitude, both charts, the closing question) typed into tmux; and 361 latitudes exported in
# one run against a shell loop and xargs -P, with the default formats and with pdf,svg.
#
#   bench/process_figures.sh [BUILD_FOLDER]    (build/ by default)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
korumba=$build/korumba

linking=static
if readelf -l "$korumba" | grep -q INTERP; then linking=dynamic; fi
echo "size of the program: $(stat -c %s "$korumba") bytes, $linking"
"$build/korumba_startup_probe" "$korumba" 50
"$build/korumba_startup_probe" "$korumba" 50 sixel 120 40
"$build/korumba_export_probe" "$korumba" "$build/korumba_floor" 200

work=$(mktemp -d /tmp/korumba-figures-XXXXXX)

socket=$work/tmux.sock
tmux_() { tmux -S "$socket" "$@"; }
stop_server() {
  local server
  server=$(tmux_ display-message -p '#{pid}' 2>/dev/null || true)
  if [ -n "$server" ]; then kill "$server"; fi
}
trap 'stop_server; rm -rf "$work"' EXIT

shows() { tmux_ capture-pane -p | grep -qF -- "$1"; }
# Runs the command given until it succeeds; fails after 5 s.
wait_until() {
  for _ in $(seq 250); do
    "$@" && return 0
    sleep 0.02
  done
  echo "process_figures: gave up waiting for: $*" >&2
  return 1
}

# One pass with the graphics method given, typed as a user would: the latitude, a key after each
# chart (the program shows each chart before it reads the next key), and "n" to end. tmux passes
# no images through, but the program builds and writes them all the same.
peak_memory() {
  local method=$1
  rm -f "$work/time"
  tmux_ -f /dev/null new-session -d -x 80 -y 25 -e "KORUMBA_GRAPHICS=$method" \
    "/usr/bin/time -v -o '$work/time' '$korumba'; exec sleep 600"
  wait_until shows "LATITUD"
  tmux_ send-keys -l "34.5"
  tmux_ send-keys Enter Space Space
  wait_until shows "Desea realizar otro"
  tmux_ send-keys n Enter
  wait_until grep -qs "Maximum resident" "$work/time"
  stop_server
  local peak
  peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
  echo "peak memory of a whole pass ($method): $peak KiB ($(awk "BEGIN {printf \"%.2f\", $peak / 1024}") MiB)"
}

for method in braille sixel kitty; do peak_memory "$method"; done

# Microseconds that the command given takes.
microseconds() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ times[NR] = $1 } END { print times[int((NR + 1) / 2)] }'; }

# The 361 latitudes from -90 to 90 every half degree, written three ways: one run with a range, a
# shell loop of single exports, and xargs -P with all cores; 5 rounds, the ways taking turns, each
# into a fresh folder. First the three files of the default formats, then the four labelled charts
# of pdf,svg (without the shell loop, which shows nothing more there).
formats=png,csv
range_in_one_run() { "$korumba" --latitude -90:90:0.5 --output "$work/range" --format "$formats"; }
range_by_loop() {
  mkdir "$work/range"
  for latitude in $(seq -f '%g' -90 0.5 90); do
    "$korumba" --latitude "$latitude" --output "$work/range/$latitude" --format "$formats"
  done
}
range_by_xargs() {
  mkdir "$work/range"
  seq -f '%g' -90 0.5 90 |
    xargs -P "$(nproc)" -I LATITUDE \
      "$korumba" --latitude LATITUDE --output "$work/range/LATITUDE" --format "$formats"
}
range_figures() {
  local files=$1
  shift
  local way round
  declare -A times
  for round in 1 2 3 4 5; do
    for way in "$@"; do
      rm -rf "$work/range"
      times[$way]+="$(microseconds "$way") "
    done
  done
  local range=$(printf '%s\n' ${times[range_in_one_run]} | median)
  for way in "$@"; do
    local median=$(printf '%s\n' ${times[$way]} | median)
    awk -v way="$way" -v us="$median" -v range="$range" -v files="$files" -v formats="$formats" '
      BEGIN {
        printf "361 latitudes (%s), %s: median %.1f ms, %.0f files/s, %.2f times the one run\n",
               formats, way, us / 1000, files * 361 / (us / 1e6), us / range }'
  done
  rm -rf "$work/range"
}
range_figures 3 range_in_one_run range_by_loop range_by_xargs
formats=pdf,svg
range_figures 4 range_in_one_run range_by_xargs
