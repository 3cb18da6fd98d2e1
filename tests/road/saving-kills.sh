#!/usr/bin/env bash
# Kills a process saving readings at 200 random moments (or $1) and checks after each kill that every reading
# reported saved is stored and queued for upload exactly once. Needs a build (scripts/build).
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir="${NX_BUILD_DIR:-build}"
NX_SAVING_KILLS="${1:-200}" exec "$build_dir/tests/road/road_tests" \
  --gtest_filter='SavingKillTest.KillsAtRandomMomentsLoseNothingReportedSaved'
