#!/usr/bin/env python3
"""Builds data/words/banned.txt from a plain word list (one word a line, simplified characters).

Usage: make_list.py SOURCE OUTPUT

Each word loses its whitespace (a checked text loses its whitespace too, so a word with a space in
it could never be found); entries longer than 12 characters (advertising lines, not words), entries
of digits alone (long digit runs are refused by the filter's digit rule; short ones would refuse
ordinary names) and a few single characters that everyday words are made of are dropped; the rest
is converted to traditional characters with OpenCC's s2tw table (Taiwan standard characters, as the
game writes them; Debian package opencc, a build-time tool only), and repeated words (ignoring ASCII
case) are kept once, at their first place. The order of the source is kept: the filter answers with
the first word of a bucket, so the order is part of the list.
"""
import subprocess
import sys

# Single characters of the source that everyday words are made of (任務, 活動, 成功, 射手, 日本, 依靠
# ...): as words of their own they would refuse most names and chat lines. Dropped after conversion.
EVERYDAY = set("輪踢臺草色葵萋逼陰靠乳僕噴吊區卵功務動屍射幹媽孕娘曰本日操抽戳插掛捻性慰慾滾洱淪死瞳眯"
               "畜獸獨爛爽災統綸穴礎莖雞")


def main() -> int:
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
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(kept) + "\n")
    print(f"{len(words)} words read, {len(kept)} written to {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
