#!/usr/bin/env bash
# Two Linux builds of the programs side by side (an earlier commit's and
# this one's, say), on the same inputs: every file each run writes (IGC
# files, dumps, "fort.88", run log, error log less its time stamps, renamed
# tracks), its console output and its exit status must be the same, byte for
# byte.  Inputs: one track of each layout with a task and a flight past
# midnight (write_crossbuild_tracks), the repository's sample, a long track,
# and tracks damaged at random from them (a fixed seed), each converted by
# every interpolation scheme, with the dumps and the smoothing, with the
# pattern-built names, and with failures (an output folder that cannot be
# made, a read-only target, a missing terrain header); then trackdiff on
# pairs of the IGC files written.  Not a test: it prints what differs and
# a count.  Differences that a change means to make are for the reader of
# the list to judge.
#   scripts/compare_builds.sh OLD_BUILD NEW_BUILD [DAMAGED_COUNT]
# A build folder is one that scripts/test.sh makes (build/): it must hold
# converter/Bremalo, trackdiff/trackdiff and tests/write_crossbuild_tracks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
damaged=${3:-200}

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
export TZ=UTC LC_ALL=C BREMALO_NO_GUI=1
mkdir -p "$work/wine" "$work/tracks"
export WINEPREFIX="$work/wine"

"$new/tests/write_crossbuild_tracks" "$work/tracks" >/dev/null
cp "$root/samples/sample.ftr" "$work/tracks/"
"$new/tests/write_long_track" "$work/tracks/long.ftr" 20000 >/dev/null
# Damaged copies: bit flips, bytes set to 0 or 0xFF, zeroed and repeated
# blocks, a file cut short, anywhere in the file.
python3 - "$work/tracks" "$damaged" <<'EOF'
import os, random, sys
folder, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(20261211)
sources = sorted(f for f in os.listdir(folder) if f.endswith(".ftr") and f != "long.ftr")
os.makedirs(os.path.join(folder, "damaged"))
for k in range(count):
    src = sources[k % len(sources)]
    data = bytearray(open(os.path.join(folder, src), "rb").read())
    kind = rng.randrange(6)
    n = len(data)
    if kind == 0:
        for _ in range(rng.randint(1, 4)):
            p = rng.randrange(n); data[p] ^= 1 << rng.randrange(8)
    elif kind == 1:
        p = rng.randrange(n); data[p] = rng.choice([0, 0xFF])
    elif kind == 2:
        p = rng.randrange(n); m = rng.randint(1, 4096)
        data[p:p + m] = bytes(len(data[p:p + m]))
    elif kind == 3:
        p = rng.randrange(n); m = rng.randint(1, 2048)
        block = data[p:p + m]; q = rng.randrange(n); data[q:q + len(block)] = block
    elif kind == 4:
        del data[rng.randrange(n):]
    else:
        # a header word anywhere in the first 64 KiB set to a random value
        p = rng.randrange(min(n, 65536) & ~3 or 4)
        data[p:p + 4] = rng.getrandbits(32).to_bytes(4, "little")
    open(os.path.join(folder, "damaged", "d%03d_%s" % (k, src)), "wb").write(data)
EOF
touch -d '2024-05-01 14:07:00 UTC' "$work/tracks"/*.ftr "$work/tracks/damaged"/*.ftr

# The program folder of each side: the programs, the sample's terrain
# header, a settings file that names the IGC files by a long pattern.
for side in old new; do
  mkdir -p "$work/$side/program/LandscapeFiles"
  cp "$root/samples/LandscapeFiles/Sample.trn" "$work/$side/program/LandscapeFiles/"
  cp "${!side}/converter/Bremalo" "$work/$side/program/"
  cp "${!side}/trackdiff/trackdiff" "$work/$side/program/"
  printf 'File format = Y4_MM_DD_hh_mm_ID_LA_ST_TD_DF_AV_US\r\n' > "$work/$side/program/Bremalo.ini"
done

# at SIDE COMMAND...: runs COMMAND with the side's folder moved to
# $work/run, so that both sides' paths, in every line that gives one, are
# the same.
at() {
  local side=$1 st=0
  shift
  mv "$work/$side" "$work/run"
  "$@" || st=$?
  mv "$work/run" "$work/$side"
  return $st
}

runs=0 differ=0
# compare NAME: the two sides' folders NAME, file by file, with their
# console output and status.
compare() {
  local name=$1 f
  runs=$((runs + 1))
  if ! diff <(cd "$work/old/$name" && find . | sort) <(cd "$work/new/$name" && find . | sort) > "$work/list.diff"; then
    echo "$name: other files (< old, > new):"; head -10 "$work/list.diff" || true; differ=$((differ + 1)); return
  fi
  while IFS= read -r f; do
    if ! cmp -s "$work/old/$name/$f" "$work/new/$name/$f"; then
      echo "$name: $f differs"; diff <(sed -n 1,400p "$work/old/$name/$f") <(sed -n 1,400p "$work/new/$name/$f") | head -8 || true
      differ=$((differ + 1)); return
    fi
  done < <(cd "$work/old/$name" && find . -type f | sort)
  for f in out status errorlog; do
    if ! cmp -s "$work/old/$name.$f" "$work/new/$name.$f"; then
      echo "$name: the $f differs"; diff "$work/old/$name.$f" "$work/new/$name.$f" | head -8 || true || true
      differ=$((differ + 1)); return
    fi
  done
}

# run NAME SETUP OPTIONS...: both sides convert the tracks of SETUP ("all",
# "damaged") with OPTIONS in a folder NAME of their own.
run() {
  local name=$1 setup=$2 side st
  shift 2
  for side in old new; do
    mkdir "$work/$side/$name"
    if [ "$setup" = damaged ]; then cp -p "$work/tracks/damaged"/*.ftr "$work/$side/$name/"
    else cp -p "$work/tracks"/*.ftr "$work/$side/$name/"; fi
    rm -f "$work/$side/program/ErrorLog.txt"
    st=0
    at "$side" env W="$work" N="$name" bash -c \
      'cd "$W/run/$N" && exec ../program/Bremalo "$@" *.ftr > "../$N.out" 2>&1 </dev/null' bremalo "$@" || st=$?
    echo "$st" > "$work/$side/$name.status"
    # The error log without its dates and times.
    sed -E 's/[0-9]{2,4}[-/.][0-9]{2}[-/.][0-9]{2,4}[ T]+[0-9:.]+//g' \
      "$work/$side/program/ErrorLog.txt" > "$work/$side/$name.errorlog" 2>/dev/null || : > "$work/$side/$name.errorlog"
  done
  compare "$name"
}

for scheme in -next -prev -near -linr -para; do
  run "all$scheme" all "$scheme"
  run "damaged$scheme" damaged "$scheme"
done
run dumps all -wr -sm:10 -hdr -debug
run named all -rigc -rftr "-ustr:two words"
run damaged-named damaged -rigc -rftr
run damaged-dumps damaged -wr -sm:10 -hdr
# Failures: an output folder that cannot be made, a target that cannot be
# replaced, no terrain header.
for side in old new; do
  printf 'Output Folder = /proc/none/igc\r\n' > "$work/$side/program/Bremalo.ini"
done
run no-folder all
for side in old new; do
  printf 'File format = Y4_MM_DD_hh_mm_ID_LA_ST_TD_DF_AV_US\r\n' > "$work/$side/program/Bremalo.ini"
  mkdir -p "$work/$side/blocked"; cp -p "$work/tracks/sample.ftr" "$work/$side/blocked/"
  mkdir "$work/$side/blocked/sample.igc"
done
for side in old new; do
  st=0
  at "$side" bash -c 'cd "$0/run/blocked" && exec ../program/Bremalo sample.ftr > ../blocked.out 2>&1 </dev/null' "$work" || st=$?
  echo "$st" > "$work/$side/blocked.status"; : > "$work/$side/blocked.errorlog"
done
compare blocked
for side in old new; do mv "$work/$side/program/LandscapeFiles" "$work/$side/program/LF"; done
run no-terrain all
for side in old new; do mv "$work/$side/program/LF" "$work/$side/program/LandscapeFiles"; done

# trackdiff on pairs of the IGC files of the scheme runs: each file
# against the same track by another scheme, and against itself.
pairs=0
for side in old new; do mkdir "$work/$side/diffs"; done
for a in "$work/old/all-next"/*.igc; do
  a=${a##*/}
  for other in all-next all-linr all-para damaged-next; do
    for b in "$work/old/$other"/*.igc; do
      b=${b##*/}
      [ "$other" = damaged-next ] && [ "${b#*_}" != "$a" ] && continue
      [ "$other" != damaged-next ] && [ "$b" != "$a" ] && continue
      pairs=$((pairs + 1))
      for side in old new; do
        mkdir -p "$work/$side/diffs/$pairs/1" "$work/$side/diffs/$pairs/2"
        cp "$work/$side/all-next/$a" "$work/$side/diffs/$pairs/1/"
        [ -f "$work/$side/$other/$b" ] && cp "$work/$side/$other/$b" "$work/$side/diffs/$pairs/2/"
        st=0
        at "$side" env W="$work" P="$pairs" A="$a" B="$b" bash -c \
          'cd "$W/run/diffs/$P" && exec ../../program/trackdiff "1/$A" "2/$B" > "../$P.out" 2>&1 </dev/null' || st=$?
        echo "$st" > "$work/$side/diffs/$pairs.status"
        : > "$work/$side/diffs/$pairs.errorlog"
      done
    done
  done
done
for ((k = 1; k <= pairs; k++)); do compare "diffs/$k"; done

echo "compare_builds.sh: $runs runs, $differ with a difference"
[ "$differ" = 0 ]
