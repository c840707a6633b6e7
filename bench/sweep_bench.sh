#!/usr/bin/env bash
# Times a loopcalc stability sweep of 100,000 rows. The loop is the worked design (T entry), swept
# from 10 Hz to 100 kHz with 24999.75 steps per decade, which gives steps 0 to 99999.
#
#   stream  the stream front end: the screen to /dev/null, the printer to a file (the default)
#   tmux    the terminal front end in an 80x25 tmux pane: the time from Enter on the sweep range
#           until the next sweep prompt is on the screen
#
# Usage: bench/sweep_bench.sh [path/to/loopcalc] [runs] [stream|tmux]
#   The binary defaults to build/bin/loopcalc (an optimised build: `make build`).
set -euo pipefail

binary=$(realpath "${1:-build/bin/loopcalc}")
runs=${2:-5}
mode=${3:-stream}
rows=100000
answers=(S T 1.92117E-03,3.1831E-04,6.592413E-05 6283185,.5,100 1E-9,1E-9,1E6)
range=10,1E5,24999.75
prompt="WHAT IS START(B1),STOP(B2),& STEP/DEC(S1) FREQ?"

if [[ ! -x $binary ]]; then
  echo "sweep_bench: no program at $binary (build it first, or give its path)" >&2
  exit 2
fi

folder=$(mktemp -d)
server="sweep-bench-$$"
cleanup() {
  if [[ $mode == tmux ]]; then tmux -L "$server" kill-server 2>/dev/null || true; fi
  rm -rf "$folder"
}
trap cleanup EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One printed line per row after the sweep heading; a row whose last value was pushed onto a line
# of its own (a value filled its zone) leaves a line with that value alone.
check_rows() {
  local printed
  printed=$(awk 'seen && NF >= 4 { n++ } /FREQ\(HZ\)/ { seen = 1 } END { print n + 0 }' \
    "$folder/lpt1.txt")
  if [[ $printed -ne $rows ]]; then
    echo "sweep_bench: $printed rows printed, expected $rows" >&2
    exit 1
  fi
}

run_stream() {
  printf '%s\n' "${answers[@]}" "$range" >"$folder/input"
  local start end status=0
  start=$(now_ms)
  # The run ends at the next sweep prompt with the end of input, which is a break: status 130.
  LPT1="$folder/lpt1.txt" TERM=dumb "$binary" <"$folder/input" >/dev/null || status=$?
  end=$(now_ms)
  if [[ $status -ne 130 ]]; then
    echo "sweep_bench: loopcalc ended with status $status, expected 130" >&2
    exit 1
  fi
  elapsed=$((end - start))
}

pane() { tmux -L "$server" -f /dev/null "$@"; }

# The last row of the pane that is not empty.
last_row() { pane capture-pane -p -t main | sed -e 's/ *$//' -e '/^$/d' | tail -n 1; }

wait_until() {
  local deadline=$(($(now_ms) + 60000))
  until "$@"; do
    if (($(now_ms) > deadline)); then
      echo "sweep_bench: timed out; the pane shows:" >&2
      pane capture-pane -p -t main >&2
      exit 1
    fi
    sleep 0.005
  done
}

at_first_prompt() { [[ $(last_row) == "$prompt" ]]; }
# Back at the prompt once the typed range has scrolled away under the rows of the sweep.
back_at_prompt() {
  local screen
  screen=$(pane capture-pane -p -t main)
  [[ $(last_row) == "$prompt" && $screen != *"$range"* ]]
}

run_tmux() {
  pane new-session -d -x 80 -y 25 -s main "sleep 600"
  pane set -g window-size manual
  pane set -g status off
  pane set -g default-terminal screen
  pane respawn-pane -k -t main \
    "cd '$folder' && exec env LC_ALL=C.UTF-8 LPT1='$folder/lpt1.txt' '$binary'"
  local answer start end
  for answer in "${answers[@]}"; do
    pane send-keys -t main -l "$answer"
    pane send-keys -t main Enter
  done
  wait_until at_first_prompt
  start=$(now_ms)
  pane send-keys -t main -l "$range"
  pane send-keys -t main Enter
  wait_until back_at_prompt
  end=$(now_ms)
  pane kill-server
  elapsed=$((end - start))
}

if [[ $mode == tmux ]] && ! command -v tmux >/dev/null; then
  echo "sweep_bench: tmux is not installed" >&2
  exit 2
fi

best=""
for ((run = 1; run <= runs; run++)); do
  rm -f "$folder/lpt1.txt"
  case $mode in
    stream) run_stream ;;
    tmux) run_tmux ;;
    *)
      echo "sweep_bench: unknown mode '$mode' (stream or tmux)" >&2
      exit 2
      ;;
  esac
  check_rows
  echo "run $run: $rows rows in $elapsed ms"
  if [[ -z $best || $elapsed -lt $best ]]; then best=$elapsed; fi
done
echo "best of $runs: $best ms for $rows rows ($mode front end)"
