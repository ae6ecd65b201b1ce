#!/usr/bin/env bash
# Runs the screen on a fresh machine: installs what is missing, builds, starts zta-server on the
# embedded SQLite database data/demo.db with the demo data on a free loopback port, and opens
# zta-host against it with the screen on the demo branch. The server stops when the host exits.
#
#   scripts/run.sh [--branch=CODE] [--xvfb | --vnc | --web]
#
#   --branch=CODE  the user's branch (default 0001)
#   --xvfb         runs the host under a virtual X display (xvfb-run): nothing is seen, but it
#                  checks that everything starts, e.g. on a machine without a display
#   --vnc          shows the window through VNC on 127.0.0.1:5900 (a virtual X display served by
#                  x11vnc to this machine only, with a one-time password printed at start); from
#                  another machine reach it through an SSH tunnel
#   --web          serves the screen to a web browser instead (zta-web on a free loopback port):
#                  prints the address and a one-time sign-in token (any user name with it)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/server-up.sh

branch=0001
display_mode=screen
for arg in "$@"; do
  case "$arg" in
    --branch=*) branch=${arg#--branch=} ;;
    --xvfb) display_mode=xvfb ;;
    --vnc) display_mode=vnc ;;
    --web) display_mode=web ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "run.sh: unknown option $arg (see --help)" >&2; exit 2 ;;
  esac
done

if [ "$display_mode" = screen ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
run.sh: there is no display here (DISPLAY is not set), so the window cannot be shown.
  scripts/run.sh --vnc    shows it through VNC on 127.0.0.1:5900 (a VNC viewer and the password it prints)
  scripts/run.sh --xvfb   runs it under a virtual X display, unseen (checks that it starts)
MSG
  exit 1
fi

./scripts/install-deps.sh
build=${ZTA_BUILD_DIR:-build}  # the build folder; ZTA_BUILD_DIR names another
cmake -S . -B "$build" -DZTA_WERROR=ON >/dev/null
front=zta-host
[ "$display_mode" = web ] && front=zta-web
cmake --build "$build" -j"$(nproc)" --target zta-server "$front" PKG_ZTA07300

mkdir -p data
log=$(mktemp)
server_token=()
if [ "$display_mode" = web ]; then
  # The browser signs in with this token, which the server then takes from the worker's calls.
  head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$log.token"
  echo >>"$log.token"
  server_token=(--token-file "$log.token")
fi
"$build"/server/zta-server --port 0 --database sqlite:data/demo.db --seed-demo --quiet "${server_token[@]}" >"$log" 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -f "$log" "$log.vnc" "$log.token"
}
trap cleanup EXIT

port=$(server_port "$log" "$server")
echo "run.sh: zta-server on 127.0.0.1:$port with data/demo.db; opening the screen on branch $branch"

host=("$build"/qt/zta-host/zta-host --server-host=127.0.0.1 --server-port="$port" --database=sqlite:data/demo.db
      --branch="$branch" --open)
case "$display_mode" in
  web)
    echo "run.sh: sign in with any name and the token $(cat "$log.token")"
    "$build"/web/zta-web --port=0 --token-file="$log.token" --server-host=127.0.0.1 --server-port="$port" \
      --database=sqlite:data/demo.db --branch="$branch" ;;
  xvfb) xvfb-run -a "${host[@]}" ;;
  vnc)
    vnc_password_file="$log.vnc"
    vnc_password=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 12)
    x11vnc -storepasswd "$vnc_password" "$vnc_password_file" >/dev/null 2>&1
    echo "run.sh: VNC on 127.0.0.1:5900, password $vnc_password"
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c \
      'x11vnc -localhost -rfbport 5900 -rfbauth "$1" -forever -quiet -bg -o /dev/null >/dev/null && shift && exec "$@"' \
      _ "$vnc_password_file" "${host[@]}"
    ;;
  screen) "${host[@]}" ;;
esac
