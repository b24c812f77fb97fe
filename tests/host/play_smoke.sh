#!/usr/bin/env bash
# Starts the window as `scripts/play` does, after the build: development
# certificates appear in the player's data folder, a local account server
# answers on loopback with them, the game is sent to it, and the server stops
# when the window closes. A second start keeps the certificates.
set -euo pipefail
source_dir=$1
build=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME=$home SDL_AUDIODRIVER=dummy LUDORA_BUILD_DIR=$build
data=$home/ludora

start() {
  bash "$source_dir/scripts/window" >"$home/out.log" 2>&1 &
  script=$!
  for _ in $(seq 100); do
    grep -q "desktop: account server" "$home/out.log" && break
    sleep 0.1
  done
  cat "$home/out.log"
  url=$(sed -n 's/^account server at \([^ ]*\).*/\1/p' "$home/out.log")
  port=$(echo "$url" | sed -n 's|https://127.0.0.1:\([0-9]*\)/api/v1|\1|p')
  [ -n "$port" ] || { echo "no account server started"; exit 1; }
  grep -q "desktop: account server $url, trusting $data/dev-certs/ca.pem" "$home/out.log" ||
    { echo "the game was not sent to the local server"; exit 1; }
}

# The window the script started (read from /proc, which every Linux has).
window_of() {
  for stat in /proc/[0-9]*/stat; do
    read -r pid comm _ parent _ <"$stat" 2>/dev/null || continue
    if [ "$parent" = "$1" ] && [ "$comm" = "(ludora)" ]; then echo "$pid"; fi
  done
}

# Closes the window as the window manager would, and waits for the script.
stop() {
  window=$(window_of "$script")
  kill -TERM "$window"
  wait "$script"
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "the account server still listens after the window closed"; exit 1
  fi
}

start
[ -s "$data/dev-certs/ca.pem" ] && [ -s "$data/accounts.sqlite" ] || { echo "no certificates or database in $data"; exit 1; }
body='{"action":"register","account":"smoke","password":"pw","language":"0","time":1}'
reply=$(printf 'POST /api/v1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
          "${#body}" "$body" |
        timeout 10 openssl s_client -quiet -connect "127.0.0.1:$port" -CAfile "$data/dev-certs/ca.pem" \
          -verify_return_error -verify_ip 127.0.0.1 2>/dev/null || true)
echo "$reply" | grep -q '"ec":0' || { echo "the server did not register an account over TLS: $reply"; exit 1; }
authority=$(sha256sum "$data/dev-certs/ca.pem")
stop

start
[ "$(sha256sum "$data/dev-certs/ca.pem")" = "$authority" ] || { echo "the certificates were made again"; exit 1; }
stop
echo "play smoke test passed"

# Without the window program the script says so and fails, rather than
# starting anything else.
empty=$(mktemp -d)
if LUDORA_BUILD_DIR=$empty bash "$source_dir/scripts/window" >"$home/none.log" 2>&1; then
  echo "the script succeeded without a window program"; exit 1
fi
grep -q "the window program was not built" "$home/none.log" || { cat "$home/none.log"; exit 1; }
rmdir "$empty"
