#!/usr/bin/env bash
# Plays the browser build (build-web/site) in Debian's chromium through Playwright, installed from npm
# into tests/web on first use.
#   tools/web-test.sh [--shots DIR]   DIR receives the pictures (docs/screens/web for the review set)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --silent)
fi
exec node tests/web/browser-test.js build-web/site "$@"
