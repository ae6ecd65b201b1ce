#!/usr/bin/env bash
# Makes the Debian packages from a build folder and checks them without installing anything: what
# lintian finds (any error fails), the hardening of every ELF file, their files, their
# dependencies (resolved against this machine's package lists), the service unit
# (systemd-analyze verify, where present) and the maintainer scripts; then runs the unpacked
# server with a settings file, reads /metrics back through a real scraper's parser, lets the
# unpacked zta-host open the screen package it finds beside itself, and lets the unpacked zta-web
# serve its installed page and sign a user in. As root, it also installs, upgrades and purges
# them with dpkg in a throwaway overlay of this machine.
#
#   scripts/package-test.sh [BUILD_FOLDER]     (default build, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/server-up.sh
build=${1:-build}

work=$(mktemp -d /tmp/zta-package.XXXXXX)
server=
web=
cleanup() {
  for pid in $server $web; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package-test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/debs" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
server_deb=$(ls "$work"/debs/zta-server_*.deb)
desktop_deb=$(ls "$work"/debs/zta-desktop_*.deb)
screen_deb=$(ls "$work"/debs/zta-screen_*.deb)
web_deb=$(ls "$work"/debs/zta-web_*.deb)
debs=("$server_deb" "$screen_deb" "$desktop_deb" "$web_deb")

# Debian's own checker, every tag shown; an error fails.
lintian --pedantic --fail-on error --tag-display-limit 0 "${debs[@]}" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian finds errors in the packages"; }
sed 's/^/package-test: lintian: /' "$work/lintian.log"

# Files, in a throwaway root.
root=$work/root
mkdir -p "$root"
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done
for file in usr/bin/zta-server usr/lib/systemd/system/zta-server.service etc/zta-server/server.toml \
            usr/share/doc/zta-server/operations.md usr/bin/zta-host usr/lib/zta07300/libPKG_ZTA07300.so \
            usr/lib/zta07300/libzta_host.so usr/lib/zta07300/libzta_vcl.so \
            usr/share/man/man1/zta-server.1.gz usr/share/man/man1/zta-host.1.gz \
            usr/bin/zta-web usr/lib/systemd/system/zta-web.service etc/zta-web/host.conf \
            usr/share/zta-web/client/index.html usr/share/zta-web/client/login.html usr/share/zta-web/client/main.js \
            usr/share/doc/zta-web/web.md usr/share/man/man1/zta-web.1.gz; do
  [ -e "$root/$file" ] || fail "no /$file in the packages"
done
# The screen's libraries are in one package, which both front ends take.
for deb in "$desktop_deb" "$web_deb"; do
  ! dpkg-deb -c "$deb" | grep -q 'usr/lib/zta07300/' || fail "$(basename "$deb") holds the screen's libraries itself"
done
for package in zta-server zta-screen zta-desktop zta-web; do
  for file in copyright changelog.Debian.gz; do
    [ -e "$root/usr/share/doc/$package/$file" ] || fail "$package has no /usr/share/doc/$package/$file"
  done
  maintainer=$(dpkg-deb -f "$work/debs/${package}_"*.deb Maintainer)
  case $maintainer in *@localhost*|*@*.localdomain*|"") fail "$package's maintainer is \"$maintainer\"" ;; esac
done
for program in zta-server zta-web; do
  man -l "$root/usr/share/man/man1/$program.1.gz" 2>/dev/null | grep -q -- '--tls-certificate' ||
    fail "$program's manual page does not show its options"
done

# Every ELF file hardened as Debian's packages are: a protected stack, fortified calls, relocations
# read-only and bound at load, and functions marked as the targets of indirect branches
# (control-flow protection; the C runtime's start files of this Debian are not marked, so the
# files carry no such note, and a build without it has no more than the start files' few marks).
# Fortified calls are looked for in the files together: a file whose copies all have sizes the
# compiler cannot know (zta-host, whose work is in the libraries) calls none, as lintian allows.
fortified=0
for binary in "$root"/usr/bin/zta-server "$root"/usr/bin/zta-host "$root"/usr/bin/zta-web "$root"/usr/lib/zta07300/*.so; do
  headers=$(readelf -lW "$binary")
  dynamic=$(readelf -dW "$binary")
  symbols=$(readelf --dyn-syms -W "$binary")
  grep -q GNU_RELRO <<<"$headers" || fail "$binary has no read-only relocations"
  grep -Eq 'BIND_NOW|Flags:.* NOW' <<<"$dynamic" || fail "$binary is not bound at load"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$binary has no stack protector"
  grep -Eq '__[a-z_]+_chk@' <<<"$symbols" && fortified=$((fortified + 1))
  marks=$(objdump -d --no-show-raw-insn "$binary" | grep -c endbr64 || true)
  [ "$marks" -gt 100 ] || fail "$binary has no control-flow protection ($marks branch targets marked)"
done
[ "$fortified" -gt 0 ] || fail "no file of the packages calls a fortified function"
for deb in "$server_deb" "$web_deb"; do
  package=$(dpkg-deb -f "$deb" Package)
  dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qx './conffiles' || fail "$package has no conffiles"
  for script in postinst prerm postrm; do
    dpkg-deb --ctrl-tarfile "$deb" | tar -xO "./$script" | sh -n || fail "$package's $script is no valid sh"
    dpkg-deb --ctrl-tarfile "$deb" | tar -xO "./$script" | grep -q "$package.service" ||
      fail "$package's $script does not name its own service"
  done
done

# Dependencies: declared from the binaries, and resolvable here as apt install ./*.deb would.
for expected in "zta-server:libtomlplusplus3" "zta-server:adduser" "zta-server:libsoci-sqlite3-4.0" \
                "zta-screen:libsoci-firebird4.0" "zta-desktop:libqt6widgets6" "zta-desktop:zta-screen (=" \
                "zta-web:zta-screen (=" "zta-web:adduser" "zta-web:libssl3" "zta-web:breeze-icon-theme"; do
  package=${expected%%:*} want=${expected#*:}
  dpkg-deb -f "$work/debs/${package}_"*.deb Depends | tr ',' '\n' | sed 's/^ *//' | cut -c1-${#want} |
    grep -qxF -- "$want" || fail "$package does not depend on $want"
done
# A server machine takes the web front end without Qt.
! dpkg-deb -f "$web_deb" Depends | grep -q qt || fail "zta-web depends on Qt"
apt-get install --simulate --no-install-recommends "${debs[@]}" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt cannot install the packages"; }
# Fortified calls are looked for in the files together: a file whose copies all have sizes the
# compiler cannot know (zta-host, whose work is in the libraries) calls none, as lintian allows.
fortified=0
for binary in "$root"/usr/bin/zta-server "$root"/usr/bin/zta-host "$root"/usr/bin/zta-web "$root"/usr/lib/zta07300/*.so; do
  if ldd "$binary" | grep -q 'not found'; then ldd "$binary" >&2; fail "$binary misses a library"; fi
done

# The unit, against this machine's own units in the throwaway root; any complaint fails.
if command -v systemd-analyze >/dev/null; then
  mkdir -p "$work/unitroot/usr/lib/systemd"
  cp -a /lib/systemd/system "$work/unitroot/usr/lib/systemd/"
  dpkg-deb -x "$server_deb" "$work/unitroot"
  dpkg-deb -x "$web_deb" "$work/unitroot"
  # The unit's reload runs the machine's kill (procps), at /bin as on a merged-/usr Debian.
  cp /usr/bin/kill "$work/unitroot/usr/bin/"
  ln -s usr/bin "$work/unitroot/bin"
  complaints=$(systemd-analyze verify --root="$work/unitroot" zta-server.service zta-web.service 2>&1) || true
  [ -z "$complaints" ] || fail "systemd-analyze verify: $complaints"
else
  echo "package-test: no systemd-analyze here, the unit is not verified"
fi

mkdir -p "$work/etc"
od -An -N16 -tx1 /dev/urandom | tr -d ' \n' >"$work/etc/token"

# The settings file as packaged: every entry is an option the server knows.
"$root/usr/bin/zta-server" --settings "$root/etc/zta-server/server.toml" --token-file "$work/etc/token" --help \
  >/dev/null || fail "the packaged settings file is refused"

# The unpacked server, started from a settings file: its metrics, read by the Prometheus parser.
/usr/bin/python3 server/tests/metrics_scrape_test.py "$root/usr/bin/zta-server" >/dev/null ||
  fail "the metrics of the unpacked zta-server do not parse"

# The unpacked server again, for the host.
cat >"$work/etc/server.toml" <<TOML
database = "sqlite:$work/state/zta.db"
port = 0
token-file = "$work/etc/token"
seed-demo = true
quiet = true
TOML
"$root/usr/bin/zta-server" --settings "$work/etc/server.toml" >"$work/server.log" 2>&1 &
server=$!
port=$(server_port "$work/server.log" "$server") || fail "the unpacked zta-server is not up"

# The unpacked host opens the screen package it finds beside itself and shows the demo branch.
cat >"$work/host.conf" <<CONF
server_host = 127.0.0.1
server_port = $port
access_token_file = $work/etc/token
database = sqlite:$work/state/zta.db
branch = 0001
CONF
printf '%s\n' open "expect edtFilial Matriz - São Paulo" close >"$work/host.script"
QT_QPA_PLATFORM=offscreen LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loaded" timeout 60 "$root/usr/bin/zta-host" \
  --settings="$work/host.conf" --script="$work/host.script" >"$work/host.log" 2>&1 ||
  { cat "$work/host.log" >&2; fail "the unpacked zta-host could not open the screen"; }
grep -qF "file=$root/usr/lib/zta07300/libPKG_ZTA07300.so " "$work"/loaded.* ||
  fail "the unpacked zta-host did not open the screen package installed beside it"

# The unpacked zta-web: the packaged settings and the unit's options are all known to it...
unit_options=$(sed -n 's|^ExecStart=/usr/bin/zta-web ||p' "$root/usr/lib/systemd/system/zta-web.service")
# shellcheck disable=SC2086  # the unit's options, one word each
"$root/usr/bin/zta-web" $unit_options --help >/dev/null || fail "zta-web refuses the unit's options"
sed "s|^server_port = .*|server_port = $port|" "$root/etc/zta-web/host.conf" >"$work/web.conf"
echo "database = sqlite:$work/state/zta.db" >>"$work/web.conf"
# ...it serves the page's files installed beside it (marked here, so that the build tree's cannot
# pass for them), opens the screen package installed beside it, and signs a user in.
echo '<!-- installed -->' >>"$root/usr/share/zta-web/client/login.html"
rm -f "$work"/loaded.*
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loaded" "$root/usr/bin/zta-web" --settings="$work/web.conf" \
  --token-file="$work/etc/token" --port=0 --metrics-port=0 >"$work/web.log" 2>&1 &
web=$!
web_port=$(server_says "$work/web.log" "$web" 's|.*zta-web listening on http://[^:]*:\([0-9]*\)/.*|\1|p') ||
  fail "the unpacked zta-web is not up"
curl -fsS "http://127.0.0.1:$web_port/login.html" | grep -qF '<!-- installed -->' ||
  fail "the unpacked zta-web does not serve the page's files installed beside it"
grep -qF "file=$root/usr/lib/zta07300/libPKG_ZTA07300.so " "$work"/loaded.* ||
  fail "the unpacked zta-web did not open the screen package installed beside it"
signed_in=$(curl -sS -o /dev/null -w '%{http_code} %{redirect_url}' --data-urlencode name=maria \
  --data-urlencode "token=$(cat "$work/etc/token")" "http://127.0.0.1:$web_port/login")
[ "$signed_in" = "303 http://127.0.0.1:$web_port/" ] || fail "the unpacked zta-web did not sign in the token's user ($signed_in)"
web_metrics=$(server_says "$work/web.log" "$web" 's|.*metrics on \(http://[^ ]*\)|\1|p')
/usr/bin/python3 -c 'import sys, urllib.request; from prometheus_client.parser import text_string_to_metric_families as parse
families = {f.name: f for f in parse(urllib.request.urlopen(sys.argv[1]).read().decode())}
assert [s.value for s in families["zta_web_sign_ins"].samples if s.labels == {"outcome": "ok"}] == [1], families.keys()' \
  "$web_metrics" || fail "the unpacked zta-web's metrics do not parse or miss the sign-in"
kill "$web"; wait "$web" || true; web=

# A real installation, upgrade and purge with dpkg, in a throwaway root: an overlay of this machine
# in a mount namespace of its own, so that nothing reaches the machine itself. Needs root.
install_check() {
  local r=$work/overlay/merged
  mount -t overlay overlay -o "lowerdir=/,upperdir=$work/overlay/upper,workdir=$work/overlay/work" "$r"
  mount --rbind /dev "$r/dev"
  mount -t proc proc "$r/proc"
  mkdir -p "$r/debs"
  mount --bind "$work/debs" "$r/debs"
  in_root() { chroot "$r" "$@"; }
  owner() { in_root stat -c '%U:%G %a' "$1"; }

  local deb names=()
  for deb in $deb_list; do names+=("/debs/$(basename "$deb")"); done
  in_root dpkg -i "${names[@]}" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg cannot install the packages"; }
  for user in zta-server zta-web; do
    in_root getent passwd $user >/dev/null || fail "installing made no $user user"
    [ -L "$r/etc/systemd/system/multi-user.target.wants/$user.service" ] || fail "the service $user is not enabled"
  done
  for expected in "/etc/zta-server root:zta-server 750" "/etc/zta-server/token root:zta-server 640" \
                  "/etc/zta-server/server.toml root:zta-server 640" "/var/lib/zta-server zta-server:zta-server 750" \
                  "/etc/zta-web root:zta-web 750" "/etc/zta-web/token root:zta-web 640" \
                  "/etc/zta-web/host.conf root:zta-web 640" "/var/lib/zta-web zta-web:zta-web 750"; do
    set -- $expected
    [ "$(owner "$1")" = "$2 $3" ] || fail "$1 is $(owner "$1"), not $2 $3"
  done
  cmp -s "$r/etc/zta-server/token" "$r/etc/zta-web/token" || fail "zta-web does not sign in with zta-server's token"

  # The installed zta-web as its user, from the installed settings and the unit's options (free
  # ports): it reads its token, opens the installed screen package and counts its sign-ins.
  local options
  options=$(sed -n 's|^ExecStart=/usr/bin/zta-web ||p' "$r/usr/lib/systemd/system/zta-web.service")
  # shellcheck disable=SC2086  # the unit's options, one word each
  chroot --userspec=zta-web:zta-web "$r" /usr/bin/zta-web $options --port=0 --metrics-port=0 \
    >"$work/installed-web.log" 2>&1 &
  local installed_web=$! web_metrics
  web_metrics=$(server_says "$work/installed-web.log" "$installed_web" 's|.*metrics on \(http://[^ ]*\)|\1|p') ||
    fail "the installed zta-web is not up"
  curl -fsS "$web_metrics" | grep -q '^zta_web_sessions 0$' || fail "the installed zta-web's metrics are not there"
  kill "$installed_web"; wait "$installed_web" || true
  in_root dpkg --purge zta-web >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg cannot purge zta-web"; }
  [ ! -e "$r/etc/zta-web/token" ] && [ ! -e "$r/etc/zta-web/host.conf" ] || fail "purging zta-web left its settings"

  # The installed server as its user, from the installed settings (free ports from the command line).
  chroot --userspec=zta-server:zta-server "$r" /usr/bin/zta-server --settings /etc/zta-server/server.toml \
    --port 0 --metrics-port 0 >"$work/installed.log" 2>&1 &
  local installed=$! metrics
  metrics=$(server_says "$work/installed.log" "$installed" 's|.*metrics on \(http://[^ ]*\)|\1|p') ||
    fail "the installed zta-server is not up"
  /usr/bin/python3 -c 'import sys, urllib.request; from prometheus_client.parser import text_string_to_metric_families as parse
assert any(f.name == "zta_calls" for f in parse(urllib.request.urlopen(sys.argv[1]).read().decode()))' "$metrics" ||
    fail "the installed server's metrics do not parse"
  kill "$installed"; wait "$installed" || true
  [ "$(owner /var/lib/zta-server/zta.db | cut -d' ' -f1)" = zta-server:zta-server ] || fail "the database is not the service's"

  # An upgrade keeps the administrator's settings, the token and the database.
  echo "quiet = true" >>"$r/etc/zta-server/server.toml"
  local token
  token=$(cat "$r/etc/zta-server/token")
  in_root dpkg -i "/debs/next/$(basename "$next_deb")" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg cannot upgrade zta-server"; }
  [ "$(in_root dpkg-query -W -f='${Version}' zta-server)" = 1.0.99-1 ] || fail "the upgrade did not take"
  grep -qx "quiet = true" "$r/etc/zta-server/server.toml" || fail "the upgrade lost the edited settings"
  [ "$(cat "$r/etc/zta-server/token")" = "$token" ] || fail "the upgrade changed the token"

  # Purging removes the settings and the token, never the database.
  in_root dpkg --purge zta-server >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg cannot purge zta-server"; }
  [ ! -e "$r/etc/zta-server/token" ] && [ ! -e "$r/etc/zta-server/server.toml" ] || fail "purging left the settings"
  [ -e "$r/var/lib/zta-server/zta.db" ] || fail "purging removed the database"
}

if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null; then
  mkdir -p "$work/debs/next" "$work/overlay/upper" "$work/overlay/work" "$work/overlay/merged"
  (cd "$build" && cpack -G DEB -D CPACK_PACKAGE_VERSION=1.0.99 -D CPACK_COMPONENTS_ALL=server -B "$work/debs/next" \
    >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack of the next version failed"; }
  next_deb=$(ls "$work"/debs/next/zta-server_*.deb)
  export -f install_check fail server_says
  deb_list="${debs[*]}"
  export work deb_list next_deb
  unshare -m bash -euo pipefail -c install_check || fail "the installation in a throwaway root failed"
else
  echo "package-test: not root, the packages are not installed into a throwaway root"
fi

echo "package-test: $(for deb in "${debs[@]}"; do basename "$deb"; done | paste -sd' ') install, run and report"
