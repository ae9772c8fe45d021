#!/usr/bin/env bash
# Makes the pictures of "Manual do Kestro" (docs/manual/imagens) again from
# the windows as they are now: the station's day of tests/day runs on its
# demonstration database under a virtual X server (Xvfb) at 1366 x 768 and
# grabs each window at the moment the manual tells about
# (tests/day/ManualPictures.h). Run it after changing a window the manual
# shows, and commit the pictures with the change.
#   scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

./scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target test_day

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
KESTRO_MANUAL_PICTURES="$work" KESTRO_TEST_CLASS=TestStationDay QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
  xvfb-run -a -s "-screen 0 1366x768x24" "$build/bin/test_day" aStationsDay

# Only a whole day's pictures replace the manual's: a day that broke half-way
# (the test says where) leaves them as they were.
shopt -s nullglob
pictures=("$work"/*.png)
((${#pictures[@]})) || { echo "nenhuma figura foi feita" >&2; exit 1; }
mkdir -p docs/manual/imagens
cp "${pictures[@]}" docs/manual/imagens/
echo "${#pictures[@]} figuras em docs/manual/imagens"
