#!/usr/bin/env bash
# Kills a process appending one reading to a 50-entry upload queue, 200 times (or $1), at moments spread
# evenly over the append, and checks after every kill that both our reader and python3's plistlib open the
# queue and find every entry it owes. Prints the figures.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/folders.bash"
build_dir="$(nx_build_dir)"
cd "$nx_checkout"
NX_BUILD_DIR="$build_dir" scripts/build --target cloud4function_tests >/dev/null
NX_ACTION_LOG_KILLS="${1:-200}" exec "$build_dir/tests/Cloud4Function/cloud4function_tests" \
  --gtest_filter='ActionLogKillTest.*' --gtest_brief=1
