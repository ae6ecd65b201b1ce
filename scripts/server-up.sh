# shellcheck shell=bash
# Sourced by the scripts that start zta-server in the background, to wait until it is up.

# server_says LOG PID SED_SCRIPT: prints the first line that SED_SCRIPT prints from LOG, the output
# of the zta-server process PID, as soon as there is one (ten seconds at most). Fails, showing LOG,
# when the server stops first or says nothing in that time.
server_says() {
  local log=$1 pid=$2 script=$3 said
  for _ in $(seq 200); do
    said=$(sed -n "$script" "$log" | head -n 1)
    if [ -n "$said" ]; then
      echo "$said"
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      cat "$log" >&2
      echo "${0##*/}: zta-server stopped before it was up" >&2
      return 1
    fi
    sleep 0.05
  done
  cat "$log" >&2
  echo "${0##*/}: zta-server did not say that it was up" >&2
  return 1
}

# server_port LOG PID: the port that zta-server says it listens on.
server_port() {
  server_says "$1" "$2" 's/.*listening on [^ ]*:\([0-9][0-9]*\).*/\1/p'
}
