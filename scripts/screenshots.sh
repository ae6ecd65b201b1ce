#!/usr/bin/env bash
# Renders each of the five pages of the screen with the demo data into docs/screenshots/, the
# host's main window with the screen open, the host's search window, a long grid, and the window
# at 640x420 with the screen restored and maximised: builds, starts zta-server on a fresh demo database, and
# drives zta-host (offscreen, no display needed) to open the screen on branch 0001, choose each
# page and grab its window.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/server-up.sh

build=${ZTA_BUILD_DIR:-build}  # the build folder; ZTA_BUILD_DIR names another
cmake -S . -B "$build" -DZTA_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target zta-server zta-host PKG_ZTA07300

work=$(mktemp -d)
out=docs/screenshots
mkdir -p "$out"
"$build"/server/zta-server --port 0 --database "sqlite:$work/demo.db" --seed-demo --quiet >"$work/server.log" 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

port=$(server_port "$work/server.log" "$server")

cat >"$work/pages.txt" <<SCRIPT
open
wait 300
grab-host $out/0-zta-host.png
grab $out/1-controle-de-qualidade.png
grab-dialog $out/6-pesquisa-filial.png
click btpFilial
click tshAna
wait 200
grab $out/2-analise.png
click tshReanalise
wait 200
grab $out/3-reanalise.png
click tshPermissao
wait 200
grab $out/4-permissao-por-grupo-de-operadores.png
click tbsRel
wait 200
grab $out/5-permissao-a-relatorios.png
SCRIPT

host() {
  QT_QPA_PLATFORM=offscreen "$build"/qt/zta-host/zta-host --server-port="$port" --database="sqlite:$work/demo.db" \
    --branch=0001 --script="$1" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
}
host "$work/pages.txt"

# A long grid (41 more operation types on the branch, scrolled to the last), the window at
# 640x420 scrolling to the screen, and the screen maximised in it.
sqlite3 "$work/demo.db" <<'SQL'
WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
INSERT INTO TIPOOPERAC SELECT i, 'Entrada de teste ' || i, 'E' FROM n;
WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
INSERT INTO TIPOOPERANA SELECT '0001', i, i FROM n;
SQL
cat >"$work/scrolling.txt" <<SCRIPT
open
wait 300
click tshAna
wait 200
wheel dbgOper -50
wait 200
grab $out/7-grade-longa.png
size 640 420
wait 200
grab-host $out/8-janela-640x420.png
maximize
wait 200
grab-host $out/9-maximizada-640x420.png
SCRIPT
host "$work/scrolling.txt"
echo "screenshots.sh: wrote $(ls "$out"/*.png | wc -l) images to $out"
