#!/usr/bin/env bash
# Runs one end-to-end scenario: run.sh NAME (see scenarios/).
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
scenario=$1
[ -f "$here/scenarios/$scenario.sh" ] || fail "no scenario $scenario"
source "$here/scenarios/$scenario.sh"
echo "PASS: $scenario"
