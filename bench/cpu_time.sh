# Shared by the benchmark scripts (sourced, not run): timing commands by the
# CPU time they take.

# CPU seconds (user + system) of one command.
cpu_seconds() {
  local TIMEFORMAT='%3U %3S'
  local times
  times=$({ time "$@" >/dev/null 2>&1; } 2>&1)
  awk '{ printf "%.3f", $1 + $2 }' <<<"$times"
}

# The smaller of two numbers; the second may be empty (the first run).
smaller() { awk -v a="$1" -v b="${2:-$1}" 'BEGIN { print (a < b) ? a : b }'; }
