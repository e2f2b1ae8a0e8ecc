#!/usr/bin/env bash
# The tier and feature checks of scripts/check-rules: the tree as it is passes, a core file including a
# screen fails with its file and line, the start-up's two screen includes pass, a message including a
# record fails, and a screen including another feature's screen header fails in each of the include's
# three forms, while its Open.h passes.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
export CHECK_FORMAT=0
"$repo/scripts/check-rules"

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
rm -- "$work/src/client/records/Probe.h" "$work/src/client/protocols/Probe.h"

mkdir -p "$work/src/client/view/aux" "$work/src/client/view/common" "$work/src/client/view/heroes"
printf '#include "client/view/heroes/Open.h"\n#include "client/view/aux/AuxParts.h"\n#include "AuxParts.h"\n' \
  >"$work/src/client/view/aux/Allowed.cpp"
CHECK_ROOT="$work" "$repo/scripts/check-rules" || { echo "an opener header or a same-feature include was refused"; exit 1; }
for form in '"client/view/heroes/FormationPanel.h"' '<client/view/heroes/FormationPanel.h>' '"../heroes/FormationPanel.h"'; do
  printf '// probe\n#include %s\n' "$form" >"$work/src/client/view/aux/Probe.cpp"
  if out=$(CHECK_ROOT="$work" "$repo/scripts/check-rules"); then
    echo "the overlay including a feature screen as $form passed"; exit 1
  fi
  grep -q "src/client/view/aux/Probe.cpp:2: a screen includes .*FormationPanel.h of the feature heroes" <<<"$out" \
    || { echo "no file and line for $form in: $out"; exit 1; }
done
rm -- "$work/src/client/view/aux/Probe.cpp"
printf '#include "client/view/heroes/Open.h"\n' >"$work/src/client/view/common/Probe.cpp"
if out=$(CHECK_ROOT="$work" "$repo/scripts/check-rules"); then
  echo "view/common including a feature passed"; exit 1
fi
grep -q 'src/client/view/common/Probe.cpp:1: view/common includes' <<<"$out" || { echo "unexpected: $out"; exit 1; }
echo "tier and feature checks ok"
