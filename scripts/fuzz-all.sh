#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a given time, at most N at once, each with its corpus
# in a folder outside the repository; prints runs, coverage, corpus size and crashes per target.
#
#   scripts/fuzz-all.sh [-t SECONDS] [-j N] [-d FOLDER] [TARGET...]
#
#   -t  time per target (default 3600)
#   -j  targets run at once, one core each (default 6, at most 6); the rest wait their turn
#   -d  where the corpora live (default /work/fuzz-corpus): FOLDER/TARGET/corpus is the corpus,
#       seeded from fuzz/corpus/TARGET when that exists; FOLDER/TARGET/artifacts keeps every
#       crash, time-out, leak or out-of-memory input; FOLDER/TARGET/fuzz.log the fuzzer's output
#   TARGET  short names (telnet, session, ...); default every *_fuzz.cpp in fuzz/
#
# A target's dictionary is fuzz/TARGET.dict, or the one named in DICT_OF below.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
seconds=3600
jobs=6
base=/work/fuzz-corpus
max_jobs=6

usage() {
  sed -n '4,13p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

while getopts "t:j:d:h" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    d) base=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] || { echo "-t wants a number of seconds" >&2; exit 2; }
[[ $jobs =~ ^[0-9]+$ && $jobs -gt 0 ]] || { echo "-j wants a number of cores" >&2; exit 2; }
if ((jobs > max_jobs)); then
  echo "-j $jobs: at most $max_jobs at once on this machine" >&2
  jobs=$max_jobs
fi
base=$(realpath -m "$base")
case $base/ in
  "$repo"/*) echo "the corpora must live outside the repository ($repo)" >&2; exit 2 ;;
esac
mkdir -p "$base"

declare -A DICT_OF=([session]=stream)

if (($# > 0)); then
  targets=("$@")
else
  targets=()
  for src in "$repo"/fuzz/*_fuzz.cpp; do
    name=$(basename "$src" _fuzz.cpp)
    targets+=("$name")
  done
fi

echo "building the fuzz targets in $repo/build-fuzz"
(cd "$repo" &&
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZVH_FUZZ=ON -DZVH_TESTS=OFF -DZVH_BENCH=OFF \
    >/dev/null &&
  cmake --build build-fuzz -j3 >/dev/null) || { echo "the build failed" >&2; exit 1; }

for t in "${targets[@]}"; do
  [[ -x $repo/build-fuzz/bin/${t}_fuzz ]] || { echo "no target $t" >&2; exit 2; }
done

# Undefined behaviour ends the run like a crash instead of scrolling past in the log.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

run_one() {
  local t=$1 dir=$base/$1
  mkdir -p "$dir/corpus" "$dir/artifacts"
  # Inputs kept directly in the target's folder by earlier runs join the corpus (linked, not
  # moved: libFuzzer reads folders recursively, so they cannot stay beside artifacts/).
  find "$dir" -maxdepth 1 -type f ! -name fuzz.log -exec cp -ln -t "$dir/corpus" {} + 2>/dev/null ||
    true
  local args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=60
    -artifact_prefix="$dir/artifacts/")
  local dict=$repo/fuzz/${DICT_OF[$t]:-$t}.dict
  [[ -f $dict ]] && args+=(-dict="$dict")
  local dirs=("$dir/corpus")
  [[ -d $repo/fuzz/corpus/$t ]] && dirs+=("$repo/fuzz/corpus/$t")
  # Run from the target's folder, so that nothing a target writes lands in the repository.
  (cd "$dir" && "$repo/build-fuzz/bin/${t}_fuzz" "${args[@]}" "${dirs[@]}") >"$dir/fuzz.log" 2>&1 ||
    true
}

echo "running ${#targets[@]} targets for ${seconds}s each, $jobs at once; corpora in $base"
running=0
for t in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  echo "  $(date +%T) start $t"
  run_one "$t" &
  running=$((running + 1))
done
wait || true

printf '\n%-10s %12s %8s %8s %8s %8s\n' target runs edges features corpus crashes
for t in "${targets[@]}"; do
  dir=$base/$t
  log=$dir/fuzz.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # The final status line; after a crash, the last one before it.
  last=$(grep -aE '^#[0-9]+[[:space:]]+DONE .*cov: ' "$log" | tail -1 || true)
  [[ -n $last ]] || last=$(grep -aE '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  files=$(find "$dir/corpus" -type f | wc -l)
  crashes=$(find "$dir/artifacts" -type f \
    \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
  printf '%-10s %12s %8s %8s %8s %8s\n' "$t" "${runs:--}" "${cov:--}" "${ft:--}" "$files" "$crashes"
done
