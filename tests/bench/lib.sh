# Shared by the benchmark scripts.
# shellcheck shell=bash

# Statistics of numbers on standard input, one per line.
median() {
  sort -g | awk '{v[NR] = $1} END {printf "%.10g\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
least() { sort -g | head -n 1; }
most() { sort -g | tail -n 1; }

# collected [CALLGRIND OPTIONS...] COMMAND...: instructions callgrind counted over the whole
# process. The toolkit may fork a helper at start-up; its own summary counts nothing.
collected() {
  valgrind --tool=callgrind --child-silent-after-fork=yes "$@" 2>&1 |
    sed -n 's/^==[0-9]*== Collected : *//p' | sort -n | tail -n 1
}
