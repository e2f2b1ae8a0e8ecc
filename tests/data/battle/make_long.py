#!/usr/bin/env python3
"""Writes long.json: a seeded arena battle of 30 rounds, six a side, whose numbers add up.

The simulation keeps every unit's life, anger and buff counts as the client's records will, so
that walking the report reproduces them: planned deaths land exactly, nothing else kills, heals stop
at full life, buffs come off only where they are on. Run it from anywhere; the output sits beside it.
"""
import json
import os
import random

rng = random.Random(17)

LEFT = [
    {"id": 90010, "maxlife": 60000, "anger": 2, "skin": 0, "grade": 6, "wuz": 1, "wing": 25010},
    {"id": 50010, "maxlife": 52000, "anger": 1, "skin": 0, "grade": 4, "wuz": 0, "wing": 0},
    {"id": 50020, "maxlife": 40000, "anger": 0, "skin": 0, "grade": 3, "wuz": 0, "wing": 0},
    {"id": 50210, "maxlife": 48000, "anger": 2, "skin": 0, "grade": 5, "wuz": 0, "wing": 0},
    {"id": 60010, "maxlife": 50000, "anger": 1, "skin": 0, "grade": 2, "wuz": 0, "wing": 0},
    {"id": 70010, "maxlife": 44000, "anger": 0, "skin": 0, "grade": 1, "wuz": 0, "wing": 0},
]
RIGHT = [
    {"id": 90020, "maxlife": 70000, "anger": 2, "skin": 60010, "grade": 6, "wuz": 0, "wing": 25020},
    {"id": 50210, "maxlife": 65000, "anger": 1, "skin": 1, "grade": 7, "wuz": 0, "wing": 0},
    {"id": 50010, "maxlife": 60000, "anger": 0, "skin": 0, "grade": 3, "wuz": 0, "wing": 0},
    {"id": 80010, "maxlife": 55000, "anger": 1, "skin": 0, "grade": 4, "wuz": 0, "wing": 0},
    {"id": 70010, "maxlife": 58000, "anger": 0, "skin": 0, "grade": 2, "wuz": 0, "wing": 0},
    {"id": 50020, "maxlife": 50000, "anger": 2, "skin": 0, "grade": 1, "wuz": 0, "wing": 0},
]
# Round in which each right unit falls; slot 3 (index 2) falls to exactly 0; slot 6 (index 5) falls
# in round 6, acts once while fallen (round 7), is revived in round 9 and falls again in round 30.
RIGHT_DEATH = [30, 24, 18, 12, 30, 6]
REVIVE_RIGHT = (9, 5)
# The left's slot 3 falls in round 14 and is revived in round 16.
LEFT_DEATH = {2: 14}
REVIVE_LEFT = (16, 2)
ROUNDS = 30

BUFFS = [100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119,
         120, 198, 199, 200, 201, 202, 203, 204, 205, 300, 301, 302, 303, 305, 306, 307, 308, 309, 310, 311,
         312, 313, 400, 401, 402, 403, 407, 811, 816, 817, 820, 821, 5000, 5001, 5002, 5003, 5004]
SINGLE = {102, 120, 200, 201, 302, 303, 308, 312, 313, 401}
KEY = {103: "jianggong", 105: "jianggong", 108: "jiagong", 110: "jiagong", 109: "jiafang", 111: "jiafang",
       104: "shanbi", 113: "shanbi", 115: "shanbi", 117: "shanbi", 119: "shanbi", 5001: "tiancong", 5004: "tiancong"}


class Unit:
    def __init__(self, side, index, unit):
        self.side, self.index = side, index
        self.maxlife = unit["maxlife"]
        self.life = unit["maxlife"]
        self.anger = unit["anger"]
        self.alive = True
        self.buffs = {}


units = {1: [Unit(1, i, u) for i, u in enumerate(LEFT)], 2: [Unit(2, i, u) for i, u in enumerate(RIGHT)]}
actions = []
pending_off = []  # (round due, side, index, kind)


def key(kind):
    return KEY.get(kind, str(kind))


def entry(u, eff, val, crit=False):
    return {"side": u.side, "index": u.index, "eff": eff, "val": val, "crit": crit}


def die(u):
    u.alive = False
    u.life = 0
    u.buffs = {}  # the death's fade empties them


def hurt(u, eff, base, rnd, crit=False):
    """A damage entry that kills only where planned."""
    planned = RIGHT_DEATH[u.index] if u.side == 2 else LEFT_DEATH.get(u.index, 99)
    if rnd >= planned and not (u.side == 2 and u.index == 5 and rnd < 30 and rnd > REVIVE_RIGHT[0]):
        val = -u.life if (u.side == 2 and u.index == 2) else -(u.life + rng.randint(1, 500))
    else:
        hits_left = max(1, (planned - rnd) * 3 + 1) if planned < 99 else 40
        val = -max(1, min(base, (u.life - 1) // hits_left))
        if u.life <= 2:
            val = -1 if u.life == 2 else 0
    u.life += val
    if u.life <= 0:
        die(u)
    return entry(u, eff, val, crit)


def heal(u, eff, amount, crit=False):
    u.life = min(u.maxlife, u.life + amount)
    return entry(u, eff, amount, crit)


def buff(u, kind, on):
    k = key(kind)
    c = u.buffs.get(k, 0)
    if on:
        u.buffs[k] = 1 if kind in SINGLE else c + 1
    else:
        assert c > 0, (kind, u.side, u.index)
        u.buffs[k] = c - 1
    return entry(u, kind, 1 if on else -1)


def living(side):
    return [u for u in units[side] if u.alive]


def pick(side, rnd):
    alive = living(side)
    if not alive:
        return None
    due = [u for u in alive if u.side == 2 and RIGHT_DEATH[u.index] <= rnd]
    due += [u for u in alive if u.side == 1 and LEFT_DEATH.get(u.index, 99) <= rnd]
    return due[0] if due else rng.choice(alive)


# Buff coverage: each kind goes on a long-lived unit and comes off a few rounds later. Singles are put
# on twice; 303 stays for two rounds; shared keys overlap on one unit.
buff_plan = []
holders = [(1, 0), (1, 1), (2, 0), (2, 4)]
for n, kind in enumerate(BUFFS):
    side, index = holders[n % len(holders)]
    start = 1 + (n * 22) // len(BUFFS)
    buff_plan.append((start, side, index, kind, True))
    if kind in SINGLE:
        buff_plan.append((start, side, index, kind, True))
    stop = start + (2 if kind == 303 else 1 + n % 3)
    buff_plan.append((min(stop, 27), side, index, kind, False))
buff_plan.sort(key=lambda b: (b[0], b[4] is False))

instant_plan = {  # round: kinds to show once
    2: [1003], 3: [1010], 4: [1012], 5: [1013], 7: [1014], 8: [1007, 1016], 10: [1017, 1019],
    11: [1009], 13: [1009], 15: [1018], 17: [1000], 19: [1001],
}


def take_buffs(rnd):
    out = []
    while buff_plan and buff_plan[0][0] <= rnd:
        _, side, index, kind, on = buff_plan.pop(0)
        u = units[side][index]
        if u.alive:
            out.append(buff(u, kind, on))
    return out


def hero_action(u, rnd, n):
    if not u.alive:
        return None
    enemy = 3 - u.side
    if u.anger >= 4:
        mode = 2 + n % 3
        after = 0
    elif n % 11 == 5:
        mode = 0
        after = u.anger
    else:
        mode = 1
        after = u.anger + 1
    skill = 13 if (u.side == 1 and u.index == 3 and mode >= 2) else 0
    effs = []
    base = (units[enemy][0].maxlife // 45) if enemy == 2 else 700
    t = pick(enemy, rnd)
    if t is None:
        return None
    if mode == 0:
        effs.append(heal(u, 1004, rng.randint(300, 900)))
    else:
        targets = [t] + ([x for x in living(enemy) if x is not t][:2] if mode >= 2 else [])
        for x in targets:
            crit = rng.random() < 0.2
            effs.append(hurt(x, 1005, int(base * (1.5 if crit else 1)), rnd, crit))
        # a dodge now and then: damage 0
        if n % 17 == 3 and len(living(enemy)) > 1:
            effs.append(entry([x for x in living(enemy) if x is not t][0], 1005, 0))
        # an extra hit now and then, on a target still standing
        if n % 9 == 2 and t.alive:
            effs.append(hurt(t, 1008, base // 2, rnd))
        # a counter from a struck unit still standing, against an actor that survives it
        if n % 13 == 7 and t.alive and u.life > 2000:
            dmg = min(400, u.life - 1)
            u.life -= dmg
            effs.append({"side": t.side, "index": t.index, "eff": 1015, "val": -dmg, "crit": False})
            if rnd % 2 == 0 and living(enemy):
                w = living(enemy)[0]
                effs.append(hurt(w, 1008, base // 3, rnd))
    u.anger = after
    return {"side": u.side, "index": u.index, "round": rnd, "anger": after, "attackMode": mode,
            "skillMode": skill, "effs": effs}


def extras(act, u, rnd):
    """Instant kinds and anger entries this action also carries."""
    enemy = 3 - u.side
    for kind in instant_plan.pop(rnd, []) if act["attackMode"] >= 1 else []:
        t = pick(enemy, rnd)
        if t is None:
            continue
        if kind in (1003, 1010, 1012, 1013, 1014, 1000, 1001):
            act["effs"].append(hurt(t, kind, 500, rnd))
        elif kind == 1018:
            act["effs"].append(heal(u, kind, 600))
        elif kind == 1009:
            act["effs"].append(entry(u, 1009, 1 if rnd == 11 else -1))
        else:
            act["effs"].append(entry(t, kind, 0))
    if rnd in (3, 12, 20) and act["attackMode"] == 1:
        # anger up, unchanged, down on an ally
        ally = living(u.side)[-1]
        val = {3: ally.anger + 2, 12: ally.anger, 20: 0}[rnd]
        val = min(val, 4)
        act["effs"].append(entry(ally, 1002, val))
        ally.anger = max(val, 0)


for rnd in range(1, ROUNDS + 1):
    n = 0
    # the relics, the left legend and the artifacts open some rounds
    # a burn or poison tick on a standing unit, with no visible attack
    for side in (1, 2):
        v = living(side)
        if v:
            t = v[rnd % len(v)]
            if t.life > 3:
                tick = entry(t, 1000 + rnd % 2, -max(1, min(300, (t.life - 1) // 50)))
                t.life += tick["val"]
                actions.append({"side": side, "index": t.index, "round": rnd, "anger": t.anger, "attackMode": 0,
                                "skillMode": 0, "effs": [tick]})
    if rnd % 2 == 1:
        for side in (1, 2):
            effs = []
            t = pick(3 - side, rnd)
            if t is not None:
                effs.append(hurt(t, 1005, 900, rnd))
            friend = living(side)[0]
            effs.append(heal(friend, 1006, 1200, crit=(rnd == 7)))
            actions.append({"side": side, "index": -1, "round": rnd, "anger": 0, "attackMode": 1, "skillMode": 0,
                            "effs": effs})
    if rnd in (4, 8, 22):
        effs = [hurt(x, 1005, 1100, rnd) for x in living(2)[:3]]
        actions.append({"side": 1, "index": 6, "round": rnd, "anger": 0, "attackMode": 1,
                        "skillMode": 0 if rnd == 4 else 7, "effs": effs})
    art = {2: 601, 5: 602, 7: 603, 11: 801, 13: 802, 17: 803}
    if rnd in art:
        for side in (1, 2):
            t = pick(3 - side, rnd)
            effs = [hurt(t, 1005, 800, rnd)] if t is not None else []
            actions.append({"side": side, "index": -2, "round": rnd, "anger": 0, "attackMode": 1,
                            "skillMode": art[rnd], "effs": effs})
    order = [x for i in range(6) for x in ((1, i), (2, i))]
    for side, index in order:
        u = units[side][index]
        if not u.alive:
            if side == 2 and index == 5 and rnd == 7:
                # a fallen unit's action: skipped by the playback, its entries never applied
                actions.append({"side": 2, "index": 5, "round": rnd, "anger": 0, "attackMode": 1, "skillMode": 0,
                                "effs": [{"side": 1, "index": 0, "eff": 1005, "val": -999, "crit": False}]})
            continue
        act = hero_action(u, rnd, len(actions))
        if act is None:
            continue
        if act["attackMode"] >= 1:
            extras(act, u, rnd)
            act["effs"].extend(take_buffs(rnd))
        # revivals
        if (rnd, side) == (REVIVE_LEFT[0], 1) and not units[1][REVIVE_LEFT[1]].alive:
            d = units[1][REVIVE_LEFT[1]]
            d.alive, d.life, d.anger = True, d.maxlife, 2
            act["effs"].append(entry(d, 1011, 0))
            LEFT_DEATH.pop(REVIVE_LEFT[1])
        if (rnd, side) == (REVIVE_RIGHT[0], 2) and not units[2][REVIVE_RIGHT[1]].alive:
            d = units[2][REVIVE_RIGHT[1]]
            d.alive, d.life, d.anger = True, d.maxlife, 2
            act["effs"].append(entry(d, 1011, 0))
            RIGHT_DEATH[REVIVE_RIGHT[1]] = 30
        # an entry on a fallen unit, ignored by the playback
        if rnd == 13 and side == 1 and index == 0:
            act["effs"].append({"side": 2, "index": 3, "eff": 1005, "val": -100, "crit": False})
        actions.append(act)
        if not living(2):
            break
    if not living(2):
        break

assert not living(2), "the right side must fall"
assert rnd == ROUNDS, rnd

battle = {"win": 1, "yours": 1, "relics": [-42010, 42030], "left": LEFT, "right": RIGHT, "actions": actions}
reply = {"result": "", "data": battle, "awards": [{"hid": 0, "id": 17, "count": 30}, {"hid": 0, "id": 11, "count": 5000}],
         "rewards": [{"hid": 0, "id": 11, "count": 800}], "rank": 4}
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "long.json"), "w", encoding="utf-8") as f:
    json.dump(reply, f, ensure_ascii=False, indent=1)
    f.write("\n")
left_alive = [u.life for u in units[1]]
print("actions", len(actions), "left lives", left_alive)
