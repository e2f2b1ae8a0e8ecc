#!/usr/bin/env python3
"""Writes a scaled configuration set (all 103 tables, about 20 MB, about 48,000 rows) for the loader benchmark.

Usage: gen_configs.py OUT_DIR [--scale S] [--seed N]

The rows have the shapes of the shipped tables (names and texts in traditional Chinese, pair lists, entry
lists, gated lists, nested cost lists, the odd null and escaped text), so the loader is measured on data that
looks like what it reads at start-up, only more of it. The output is the same for the same seed and scale.
"""

import argparse
import json
import os
import random

# The load order of the client; every file is written, "map" in its own shape.
TABLES = [
    "Items", "Heroes", "Chain", "Chest", "Daily", "Equipment", "Equrecost", "Equstrcost", "Trerecost",
    "Trestrcost", "Forhero", "Herobreak", "Heroshop", "Heroskills", "Heroup", "Raid", "Resonance", "Stateup",
    "Team", "Texp", "Vip", "Effects", "Awaken", "Stars", "Addtime", "Arenarewards", "Sarenarewards",
    "Arenastore", "Battlestore", "Itemstore", "Summon", "Rules", "Firestore", "Fireraid", "Lineup", "Mask",
    "Maskcost", "Masksuit", "Tresacker", "Guild", "Donate", "Donatereward", "Guildraid", "Dailyraid",
    "Fuwenraid", "Guildstore", "Guildstore2", "Sign", "Firstrecharge", "Singlerecharge", "Totalrecharge",
    "Exchange", "Sale", "Fund", "Sevens", "Campaignact", "Goldtree", "Scorereward", "Name", "Firstseven",
    "Newbies", "Singleforxb", "Scoreforxb", "Riders", "Storeforxb", "Spendforxb", "Boxshow", "Dailytreasure",
    "Dtrank", "Chests", "Dealer", "map", "Monsters", "Recommend", "Minemove", "Mine", "Syslevel", "Toprank",
    "Gloryrewards", "Equadd", "Artifact", "Artpart", "Artpartstup", "Openrace", "Artadvanced", "Artpartstr",
    "Boss", "Bossrank", "Holy", "Holyexp", "Legendhero", "Leheup", "Lhwcost", "Missions", "Battlecross",
    "Gemup", "Gematt", "Wings", "Winggrow", "Wingins", "Wingcast", "Wingsatt", "Winddes",
]

# Rows per table at scale 1; the rest get a default. Big tables carry most of the bytes, as in the game.
ROWS = {
    "Items": 9150, "Heroes": 1600, "Heroskills": 1700, "Effects": 1600, "Equipment": 3150, "Raid": 1200,
    "Fireraid": 252, "Wingsatt": 300, "Wingcast": 109, "Gematt": 712, "Texp": 400, "Heroup": 400,
    "Equstrcost": 400, "Trestrcost": 149, "Maskcost": 400, "Mask": 600, "Awaken": 51, "Holyexp": 100,
    "Guildraid": 72, "Name": 247, "Newbies": 300, "Artpart": 1500, "Artpartstup": 400, "Artpartstr": 400,
    "Artadvanced": 400, "Missions": 1200, "Monsters": 600, "Mine": 600, "Dealer": 400, "Chest": 1000,
    "Itemstore": 600, "Arenastore": 400, "Firestore": 600, "Guildstore": 400, "Guildstore2": 400,
    "Storeforxb": 400, "Boss": 600, "Syslevel": 60, "Vip": 16, "Rules": 1, "Holy": 60, "Legendhero": 60,
    "Lhwcost": 51, "Leheup": 20, "Artifact": 300, "Chain": 23, "Team": 11, "Stars": 13, "Riders": 800,
    "Sign": 600, "Exchange": 600, "Sale": 600, "Fund": 400, "Sevens": 400, "Campaignact": 800,
    "Goldtree": 400, "Scorereward": 400, "Firstseven": 400, "Chests": 800, "Dailyraid": 24,
}
DEFAULT_ROWS = 210

SYLLABLES = "天地玄黃宇宙洪荒日月盈昃辰宿列張寒來暑往秋收冬藏閏餘成歲律呂調陽雲騰致雨露結為霜金生麗水玉出崑岡劍號巨闕珠稱夜光"
WORDS = ["烈焰", "寒冰", "雷霆", "暗影", "聖光", "狂風", "神木", "龍鱗", "鳳羽", "星辰", "幽冥", "赤霄", "青鋒", "玄武"]
THINGS = ["之劍", "戰盔", "指環", "鎧甲", "寶珠", "法典", "羽翼", "戰旗", "寶箱", "精華", "符文", "聖物"]


class Gen:
    def __init__(self, seed):
        self.r = random.Random(seed)

    def name(self):
        return self.r.choice(WORDS) + self.r.choice(THINGS)

    def text(self, lo, hi):
        n = self.r.randint(lo, hi)
        s = "".join(self.r.choice(SYLLABLES) for _ in range(n))
        # Now and then a line break or a quoted word, as the help texts have.
        if self.r.random() < 0.2:
            s += "\n「" + self.name() + "」"
        if self.r.random() < 0.05:
            s += ' "' + self.name() + '"'
        return s

    def pairs(self, n, ids=(40, 41, 42, 48, 49, 50, 51, 52, 54, 55)):
        out = []
        for _ in range(n):
            out += [self.r.choice(ids), self.r.randint(1, 9999)]
        return out

    def awards(self, n):
        out = []
        for _ in range(n):
            out += [self.r.choice((10, 11, 14, 15, 50, 70, 5005, 10010, 20010)), self.r.randint(1, 500)]
        return out

    def entries(self, n):
        return [[self.r.choice((40, 41, 42, 60, 61)), self.r.randint(1, 2000)] for _ in range(n)]

    def gated(self, n):
        return [[(i + 1) * 5, self.r.choice((40, 41, 42)), self.r.randint(1, 3000)] for i in range(n)]

    def row(self, table, key):
        r = self.r
        row = {"key": key}
        if table == "Items":
            row.update(good=self.name(), quality=r.randint(1, 6), pic=self.name(), pis=r.randint(0, 1),
                       description=self.text(12, 40), where=sorted(r.sample(range(1, 19), r.randint(1, 4))),
                       price=[11, r.randint(1, 50000)])
        elif table in ("Heroes", "Legendhero"):
            row.update(name=self.name(), quality=r.randint(1, 6), type=r.randint(1, 4), sect=r.randint(0, 4),
                       wake=r.randint(0, 1), headpic="頭像_" + self.name(), asset="model_" + str(key),
                       asset2="model_" + str(key) + "_r", scr=self.text(30, 90),
                       growfight=[r.randint(100, 900) for _ in range(4)],
                       attup=[[r.randint(10, 99) for _ in range(4)] for _ in range(17)], range=r.randint(0, 1),
                       pokedex=1, soul=self.awards(2))
        elif table == "Heroskills":
            for n in range(1, 5):
                row["attack%d" % n] = self.name()
                row["attack%ddes" % n] = self.text(20, 60)
            row.update(attack1eff=self.entries(2), attack3eff=self.entries(2), skill1=r.randint(1, 900),
                       skill2=r.randint(1, 900), skill3=r.randint(1, 900), skillup=self.pairs(4),
                       skillzname=self.name(), skillz=self.text(20, 50), cost=[[50010, 50020], [50030]],
                       topbreak=16, breakeff=self.entries(16), breakdes="|".join(self.text(6, 12) for _ in range(4)))
            for n in range(1, 9):
                row["gk%dname" % n] = self.name()
                row["gk%ddes" % n] = self.text(10, 24)
                row["gk%dcost" % n] = [50000 + 10 * r.randint(1, 300)]
                row["gk%deff" % n] = self.pairs(2, (48, 49, 50, 57, 58))
        elif table == "Equipment":
            row.update(position=r.randint(1, 6), name=self.name(), base=self.pairs(3), str=self.pairs(3),
                       refine=self.pairs(2), bonus=self.gated(4), bonus2=[[5, 40, 300], [10, 41, 600]],
                       wakenadd=[self.pairs(2) for _ in range(20)], wakencost=[r.randint(10, 900) for _ in range(20)],
                       suit=[10010, 10020, 10030, 10040], suitadd=self.pairs(4), suitname=self.name(),
                       suitdes="|".join(self.text(8, 16) for _ in range(3)), des=self.text(10, 30), exp=r.randint(0, 999))
        elif table == "Effects":
            for n in range(1, 5):
                row["attack%d" % n] = "eff_atk_%d" % r.randint(1, 400)
                row["bullet%d" % n] = r.choice(("", "empty", "eff_bullet_%d" % r.randint(1, 90)))
                row["hit%d" % n] = "eff_hit_%d" % r.randint(1, 400)
                row["mode%d" % n] = r.randint(0, 1)
        elif table == "Holy":
            row.update(name=self.name(), hero=90000 + key, addhero=[50000 + 10 * r.randint(1, 140) for _ in range(4)],
                       basatt=self.pairs(4, (60, 61, 62, 63)), stratt=self.pairs(4, (60, 61, 62, 63)),
                       addatt=[self.pairs(3) for _ in range(4)], addlimit=[5, 10, 15, 20], des=self.text(20, 40),
                       des3=self.text(20, 40), des5=self.text(20, 40), starup=[10, 20, 40, 80, 160])
        elif table == "Rules":
            for f in ("lps", "recovery1", "recovery2", "transfor", "reborn1", "reborn2", "artpartrull", "holy",
                      "futower", "daily", "boss", "mission", "toprank", "battlecross1", "battlecross2", "guild",
                      "guildraid", "guilddonate", "onepiece", "treasure", "invading"):
                row[f] = self.text(200, 600)
        else:
            # A generic numbers-and-lists row: cost columns, award lists, a name and a text.
            row.update(name=self.name(), level=r.randint(1, 150), cost=r.randint(0, 99999),
                       cost1=[r.randint(1, 999) for _ in range(3)], reward=self.awards(3),
                       goods=self.awards(2), limit=r.choice((0, 1, 5, -1)), des=self.text(8, 30),
                       att=self.entries(3), rate=[r.randint(0, 100) for _ in range(3)])
            if r.random() < 0.1:
                row["extra"] = None
        return row


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--seed", type=int, default=20240611)
    a = ap.parse_args()
    g = Gen(a.seed)
    os.makedirs(a.out, exist_ok=True)
    total_rows = 0
    total_bytes = 0
    for table in TABLES:
        if table == "map":
            data = {"path": list(range(1, int(4000 * a.scale))), "birth": list(range(1, int(4000 * a.scale), 97))}
        else:
            n = max(1, int(ROWS.get(table, DEFAULT_ROWS) * a.scale))
            if table in ("Rules", "Minemove", "Battlecross"):
                n = 1
            start = 0 if table in ("Vip", "Herobreak", "Equrecost", "Trerecost", "Lhwcost") else 1
            base = {"Items": 10, "Heroes": 50010, "Heroskills": 50010, "Effects": 50010, "Equipment": 10010,
                    "Holy": 42010, "Mask": 30010, "Artpart": 40001}.get(table)
            data = {}
            for i in range(n):
                key = base + (10 if table not in ("Items", "Artpart") else 1) * i if base else start + i
                data[str(key)] = g.row(table, key)
            total_rows += n
        text = json.dumps(data, ensure_ascii=False, separators=(",", ":"))
        path = os.path.join(a.out, table + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        total_bytes += len(text.encode("utf-8"))
    print("tables %d rows %d bytes %d" % (len(TABLES), total_rows, total_bytes))


if __name__ == "__main__":
    main()
