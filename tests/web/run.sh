#!/usr/bin/env bash
# make test-web: the page of build/web/ in headless Chromium (page_test.mjs), against the
# desktop program's result line for the same seeded run.
set -euo pipefail
cd "$(dirname "$0")/../.."
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
expected=$(build/dev/desktop/brevlin --headless --seed 1 --stage 1 --autoplay --invincible \
  --data-dir "$saves" | grep '^result: ')
echo "test-web: the desktop program's $expected"
BREVLIN_WEB_SITE=$PWD/build/web BREVLIN_EXPECTED_RESULT=$expected \
  BREVLIN_TITLE_REFERENCE=$PWD/docs/screens/title_640x1136.png \
  node --experimental-websocket --test-reporter=tap tests/web/page_test.mjs
