#!/bin/sh
# The web edition under Lighthouse's default mobile profile, against both
# servers: the four category scores, total blocking time, the longest task
# and cumulative layout shift, the median of RUNS runs (3), then an
# unthrottled cold load's main-thread tasks over 50 ms before the page is
# usable.  The page is the Russian one (?lang=ru; LANG_PAGE=en for the English):
# a headless browser reports en-US.  Lighthouse (pinned) is installed from npm into the build tree the
# first time; it runs on the machine's node against Debian's chromium.
#
#   bench/web/lighthouse.sh [SITE_DIR] [RUNS]     SITE_DIR: build-web/site
#
# A bench, not a test: its figures follow the machine's load (Lighthouse
# warns when the processor is slower than it expects).
set -eu

cd "$(dirname "$0")/../.."
SITE=${1:-build-web/site}
RUNS=${2:-3}
LIGHTHOUSE_VERSION=12.8.2
DIR=${KORVELIX_WEB_BUILD_DIR:-build-web}/lighthouse

if ! grep -qs "\"version\": \"$LIGHTHOUSE_VERSION\"" "$DIR/node_modules/lighthouse/package.json"; then
  # A package of its own, or npm would install into the nearest folder above
  # that has one (the build tree's, whose tools it would remove).
  mkdir -p "$DIR"
  [ -f "$DIR/package.json" ] || echo '{"private": true}' >"$DIR/package.json"
  (cd "$DIR" && npm install --no-save --no-audit --no-fund --loglevel=error "lighthouse@$LIGHTHOUSE_VERSION")
fi

uptime
for server in serve nginx; do
  /usr/bin/python3 bench/web/lighthouse.py "$SITE" --lighthouse "$DIR/node_modules/lighthouse/cli/index.js" \
    --runs "$RUNS" --server "$server" --lang "${LANG_PAGE:-ru}" --trace
done
