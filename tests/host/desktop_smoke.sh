#!/usr/bin/env bash
# Starts the desktop game, lets it run two seconds, closes it as the window
# manager would, and checks that it ran its boot screen and kept the data.
set -euo pipefail
ludora=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME=$home SDL_AUDIODRIVER=dummy
"$ludora" >"$home/out.log" 2>&1 &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  echo "ludora ended early:"; cat "$home/out.log"; exit 1
fi
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
cat "$home/out.log"
[ "$status" -eq 0 ] || { echo "ludora exited with $status"; exit 1; }
grep -q "SetShowSplash(I)V \[1\]" "$home/out.log" || { echo "the boot screen did not finish"; exit 1; }
[ -s "$home/ludora/keyvalue.sqlite" ] || { echo "no player data in $home/ludora"; exit 1; }
echo "desktop smoke test passed"
