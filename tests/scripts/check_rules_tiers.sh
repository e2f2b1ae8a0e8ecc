#!/usr/bin/env bash
# The tier and feature checks of scripts/check-rules: the tree as it is passes; a core file including a
# screen, a record including the core, a message including the core or a record, the host including the
# client and a screen including another feature's screen header each fail with their file and line in
# every form of the include (from the include root in quotes or angle brackets, or relative to the
# file); the start-up's two screen includes and an Open.h pass.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
export CHECK_FORMAT=0
"$repo/scripts/check-rules"

work=$(mktemp -d)
work=$(cd "$work" && pwd -P)
case "$work" in /tmp/* | "${TMPDIR:-/tmp}"/*) ;; *) echo "unexpected temporary folder $work"; exit 1 ;; esac
trap 'rm -rf -- "$work"' EXIT

mkdir -p "$work/src/client/logic" "$work/src/client/records" "$work/src/client/protocols" "$work/src/host"
# refused <probe file> <grep pattern of its line> <what it is>: the probe fails the check with that line.
refused() {
  if out=$(CHECK_ROOT="$work" "$repo/scripts/check-rules"); then
    echo "$3 passed"; exit 1
  fi
  grep -q -- "$2" <<<"$out" || { echo "no file and line for $3 in: $out"; exit 1; }
  rm -- "$1"
}
# Each include form is judged by the file it names.
for form in '"client/view/home/MainPanel.h"' '<client/view/home/MainPanel.h>' '"../view/home/MainPanel.h"' \
  '"./../view/home/MainPanel.h"'; do
  printf '// probe\n#include "client/common/Overlay.h"\n#  include %s\n' "$form" >"$work/src/client/logic/Probe.cpp"
  refused "$work/src/client/logic/Probe.cpp" \
    "src/client/logic/Probe.cpp:3: the core tier includes .*MainPanel.h of the screens tier" \
    "a core file including a screen header as $form"
done
# The start-up's two screen includes pass in any form.
printf '#include "../view/aux/AuxExPanel.h"\n#include <client/view/login/LoginPanel.h>\n' \
  >"$work/src/client/logic/GameManager.cpp"
CHECK_ROOT="$work" "$repo/scripts/check-rules" || { echo "the start-up's includes were refused"; exit 1; }

for form in '"client/data/Parser.h"' '<client/data/Parser.h>' '"../data/Parser.h"'; do
  printf '#include %s\n' "$form" >"$work/src/client/records/Probe.h"
  refused "$work/src/client/records/Probe.h" 'src/client/records/Probe.h:1: the model tier' \
    "a record including the core as $form"
done
printf '// probe\n#include "../logic/Network.h"\n' >"$work/src/client/protocols/Probe.h"
refused "$work/src/client/protocols/Probe.h" 'src/client/protocols/Probe.h:2: the model tier includes ../logic/Network.h' \
  "a message including the core as \"../logic/Network.h\""

# Records may read the messages' wire fields, but a message never includes a record.
printf '#include "client/protocols/Decoded.h"\n#include "../protocols/Decoded.h"\n' >"$work/src/client/records/Ok.h"
for form in '"client/records/PackBean.h"' '<client/records/PackBean.h>' '"../records/PackBean.h"'; do
  printf '// probe\n#include %s\n' "$form" >"$work/src/client/protocols/Probe.h"
  if out=$(CHECK_ROOT="$work" "$repo/scripts/check-rules"); then
    echo "a message including a record as $form passed"; exit 1
  fi
  grep -qF "src/client/protocols/Probe.h:2:#include $form" <<<"$out" || { echo "no file and line in: $out"; exit 1; }
  if grep -q 'records/Ok.h' <<<"$out"; then echo "a record including a message was refused: $out"; exit 1; fi
done
rm -- "$work/src/client/records/Ok.h" "$work/src/client/protocols/Probe.h"

# The host includes no client code, however it is spelt.
for form in '"client/Client.h"' '<client/Client.h>' '"../../client/Client.h"'; do
  mkdir -p "$work/src/host/core"
  printf '#include %s\n' "$form" >"$work/src/host/core/Probe.cpp"
  refused "$work/src/host/core/Probe.cpp" 'src/host/core/Probe.cpp:1:' "the host including the client as $form"
done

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
# view/common takes what it needs of a feature as calls a screen hands in: no opener header, no screen.
mkdir -p "$work/src/client/view/battle"
for form in '"client/view/heroes/Open.h"' '<client/view/aux/Open.h>' '"../battle/Open.h"' \
  '"client/view/battle/PlayerPanel.h"'; do
  printf '#include %s\n' "$form" >"$work/src/client/view/common/Probe.cpp"
  if out=$(CHECK_ROOT="$work" "$repo/scripts/check-rules"); then
    echo "view/common including a feature as $form passed"; exit 1
  fi
  grep -q 'src/client/view/common/Probe.cpp:1: view/common includes' <<<"$out" \
    || { echo "unexpected for $form: $out"; exit 1; }
done
echo "tier and feature checks ok"
