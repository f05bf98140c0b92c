#!/usr/bin/env bash
# Plays the browser build (build-web/site) in Debian's chromium through Playwright, installed from npm
# into tests/web exactly as its lock file says (npm ci), again whenever the lock file changes.
#   tools/web-test.sh [--shots DIR] [--locale zh-CN]   DIR receives the pictures (docs/screens/web/en for
#                                                      the review set), the locale is the browser's
set -euo pipefail
cd "$(dirname "$0")/.."
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.installed-lock.json; then
  (cd tests/web && npm ci --no-audit --no-fund --silent && cp package-lock.json node_modules/.installed-lock.json)
fi
exec node tests/web/browser-test.js build-web/site "$@"
