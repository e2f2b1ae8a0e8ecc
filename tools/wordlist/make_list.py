#!/usr/bin/env python3
"""Builds data/words/banned.txt from a plain word list (one word a line, simplified characters).

Usage: make_list.py SOURCE OUTPUT    build the list from the source
       make_list.py --prune LIST     apply the pruning below to a list as it stands, in place

Each word loses its whitespace (a checked text loses its whitespace too, so a word with a space in
it could never be found); entries longer than 12 characters (advertising lines, not words), entries
of digits alone (long digit runs are refused by the filter's digit rule; short ones would refuse
ordinary names) and a few single characters that everyday words are made of are dropped; the rest
is converted to traditional characters with OpenCC's s2tw table (Taiwan standard characters, as the
game writes them; Debian package opencc, a build-time tool only), and repeated words (ignoring ASCII
case) are kept once, at their first place. The order of the source is kept: the filter answers with
the first word of a bucket, so the order is part of the list.

Then the list is pruned, since the filter finds a word anywhere inside a text: Latin entries shorter
than four characters go ("ro", "au", "eve" ... are parts of Robert, Paul, Laura, Steven), except the
whole-word insults and the game-master impersonations of KEEP; and every word goes that a text the
game shows contains (the string values of the shipped tables in data/configs, apart from the asset
names), or that a common name of tools/wordlist/common-names.txt contains, or that a Chinese surname,
given name or surname + given name pair of tools/wordlist/chinese-names.txt contains (but for the
whole names of its "[kept banned]" section, and any longer name that holds one), or that
GAME_WORDS contains. The impersonation words of IMPERSONATION are never dropped: a shipped text or
a name that contains one stops the build instead.
"""
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONFIGS = os.path.join(ROOT, "data", "configs")
NAMES = os.path.join(ROOT, "tools", "wordlist", "common-names.txt")
CHINESE_NAMES = os.path.join(ROOT, "tools", "wordlist", "chinese-names.txt")

# Short Latin entries of the source that are whole insults or pose as the game's staff: too short to be
# safe inside names in general, but no common name holds them.
KEEP = {"tmd", "nmd", "fag", "fuc", "fuk", "fku", "wtf", "gm", "g-m", "g_m"}
# Words that pose as the game's operators: they stay banned whatever else the list loses.
IMPERSONATION = ["系統", "官方", "客服", "管理", "公告"]
# Words of the game's own world that the shipped tables do not hold yet (a hero class).
GAME_WORDS = ["騎士"]
# Fields of the tables whose strings name sprites, models and effects: the player never reads them.
ASSET_FIELDS = {"asset", "asset2", "attack1", "attack2", "attack3", "attack4", "bullet1", "bullet2",
                "bullet3", "bullet4", "hit1", "hit2", "hit3", "hit4", "bomeff", "panel", "headpic", "pic"}

# Single characters of the source that everyday words are made of (任務, 活動, 成功, 射手, 日本, 依靠
# ...): as words of their own they would refuse most names and chat lines. Dropped after conversion.
EVERYDAY = set("輪踢臺草色葵萋逼陰靠乳僕噴吊區卵功務動屍射幹媽孕娘曰本日操抽戳插掛捻性慰慾滾洱淪死瞳眯"
               "畜獸獨爛爽災統綸穴礎莖雞")


def key_of(text):
    """A text as a check sees it: no whitespace, ASCII letters lower-cased."""
    return "".join(c.lower() if c.isascii() else c for c in text if not c.isspace())


def shown_texts(folder):
    """Every string value of the tables that the player reads."""
    texts = []

    def walk(value, field):
        if isinstance(value, str):
            if field not in ASSET_FIELDS and value:
                texts.append(value)
        elif isinstance(value, list):
            for v in value:
                walk(v, field)
        elif isinstance(value, dict):
            for k, v in value.items():
                walk(v, field if k.isdigit() else k)

    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                walk(json.load(f), None)
    return texts


def common_names(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def chinese_names(path):
    """The surnames, the given names and every whole name made of a surname and a given name."""
    sections = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1], [])
            elif current is None:
                raise SystemExit(f"{path}: the name {line} stands before any section")
            else:
                current.append(line)
    surnames, given = sections.get("surnames", []), sections.get("given names", [])
    if not surnames or not given:
        raise SystemExit(f"{path}: needs a [surnames] and a [given names] section")
    kept = set(sections.get("kept banned", []))
    return surnames + given + [s + g for s in surnames for g in given if s + g not in kept], kept


def prune(words):
    """The list without the words that would refuse the game's own texts or common names; the reasons
    and counts are printed."""
    chinese, kept_banned = chinese_names(CHINESE_NAMES)
    names = common_names(NAMES) + chinese
    # A longer whole name that holds a name kept banned is refused with it.
    allowed = [key_of(t) for t in shown_texts(CONFIGS) + names + GAME_WORDS
               if not any(k in t for k in kept_banned)]
    for word in IMPERSONATION:
        clash = [t for t in allowed if word in t]
        if clash:
            raise SystemExit(f"the impersonation word {word} is part of a shown text or name: {clash[0]}")
    kept, short, inside = [], [], []
    for word in words:
        key = key_of(word)
        if key not in IMPERSONATION:
            if word.isascii() and len(word) < 4 and key not in KEEP:
                short.append(word)
                continue
            if any(key in t for t in allowed):
                inside.append(word)
                continue
        kept.append(word)
    print(f"pruned {len(short)} short Latin entries: {' '.join(short)}")
    print(f"pruned {len(inside)} words of shown texts and names: {' '.join(inside)}")
    return kept


def main() -> int:
    if len(sys.argv) == 3 and sys.argv[1] == "--prune":
        with open(sys.argv[2], encoding="utf-8") as f:
            words = [w for w in f.read().split("\n") if w]
        kept = prune(words)
        with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(kept) + "\n")
        print(f"{len(words)} words read, {len(kept)} written to {sys.argv[2]}")
        return 0
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        lines = f.read().split("\n")
    words = []
    for line in lines:
        word = "".join(ch for ch in line if ch not in " \t\r\n\v\f")
        if not word or len(word) > 12 or (word.isascii() and word.isdigit()):
            continue
        words.append(word)
    converted = subprocess.run(["opencc", "-c", "s2tw.json"], input="\n".join(words) + "\n",
                               capture_output=True, text=True, check=True).stdout.split("\n")
    converted = [w for w in converted if w]
    if len(converted) != len(words):
        print("opencc changed the number of lines", file=sys.stderr)
        return 1
    converted = [w for w in converted if w not in EVERYDAY]
    seen = set()
    kept = []
    for word in converted:
        key = "".join(c.lower() if c.isascii() else c for c in word)
        if key in seen:
            continue
        seen.add(key)
        kept.append(word)
    kept = prune(kept)
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(kept) + "\n")
    print(f"{len(words)} words read, {len(kept)} written to {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
