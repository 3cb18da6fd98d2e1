#!/usr/bin/env bash
# Kills a process saving readings at 200 random moments (or $1) and checks after each kill that every reading
# reported saved is stored and queued for upload exactly once. Needs a build (scripts/build).
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/folders.bash"
build_dir="$(nx_build_dir)"
cd "$nx_checkout"
NX_SAVING_KILLS="${1:-200}" exec "$build_dir/tests/road/road_tests" \
  --gtest_filter='SavingKillTest.KillsAtRandomMomentsLoseNothingReportedSaved'
