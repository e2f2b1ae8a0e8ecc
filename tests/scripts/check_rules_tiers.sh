#!/usr/bin/env bash
# The tier check of scripts/check-rules: the tree as it is passes, a core file including a screen fails
# with its file and line, the start-up's two screen includes pass, and a message including a record fails.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
CHECK_FORMAT=0 "$repo/scripts/check-rules"

work=$(mktemp -d)
work=$(cd "$work" && pwd -P)
case "$work" in /tmp/* | "${TMPDIR:-/tmp}"/*) ;; *) echo "unexpected temporary folder $work"; exit 1 ;; esac
trap 'rm -rf -- "$work"' EXIT

mkdir -p "$work/src/client/logic" "$work/src/client/records" "$work/src/host"
printf '// probe\n#include "client/common/Overlay.h"\n#include "client/view/home/MainPanel.h"\n' \
  >"$work/src/client/logic/Probe.cpp"
printf '#include "client/view/aux/AuxExPanel.h"\n#include "client/view/login/LoginPanel.h"\n' \
  >"$work/src/client/logic/GameManager.cpp"
if out=$(CHECK_ROOT="$work" "$repo/scripts/check-rules"); then
  echo "a core file including a screen header passed"; exit 1
fi
grep -q 'src/client/logic/Probe.cpp:3: the core tier includes client/view/home/MainPanel.h' <<<"$out" \
  || { echo "no file and line in: $out"; exit 1; }
if grep -q 'GameManager.cpp' <<<"$out"; then echo "the start-up's includes were refused: $out"; exit 1; fi

rm -- "$work/src/client/logic/Probe.cpp"
printf '#include "client/data/Parser.h"\n' >"$work/src/client/records/Probe.h"
if out=$(CHECK_ROOT="$work" "$repo/scripts/check-rules"); then
  echo "a record including the core passed"; exit 1
fi
grep -q 'src/client/records/Probe.h:1: the model tier' <<<"$out" || { echo "unexpected: $out"; exit 1; }

# Records may read the messages' wire fields, but a message never includes a record.
rm -- "$work/src/client/records/Probe.h"
mkdir -p "$work/src/client/protocols"
printf '#include "client/protocols/Decoded.h"\n' >"$work/src/client/records/Probe.h"
printf '// probe\n#include "client/records/PackBean.h"\n' >"$work/src/client/protocols/Probe.h"
if out=$(CHECK_ROOT="$work" "$repo/scripts/check-rules"); then
  echo "a message including a record passed"; exit 1
fi
grep -q 'src/client/protocols/Probe.h:2:#include "client/records/PackBean.h"' <<<"$out" \
  || { echo "no file and line in: $out"; exit 1; }
if grep -q 'records/Probe.h' <<<"$out"; then echo "a record including a message was refused: $out"; exit 1; fi
echo "tier check ok"
