#!/usr/bin/env python3
"""Recomputes every battle hero's final attributes and battle power of an account, independently of
the client, from the configuration tables and the account's login reply.

    tools/powercheck/powercheck.py data/configs data/localserver/accounts/lategame.json
    tools/powercheck/powercheck.py data/configs --totals data/localserver/accounts

Prints one line per occupied battle position, assist and bag hero: where it stands, hid, hero id, hp,
atk, pd, md and power. Python floats are IEEE doubles and every operation is written in the order the
client performs it, so the figures must match the client's to the last digit.

With --totals it writes the file totals.txt into the accounts folder: one line per account file, its
name and the line-up's total battle power, or "refused" for a login reply that refuses the login (it
carries a `result` and no player state). The client's tests recompute every account of the folder and
compare with it; run it again after adding an account or changing a table that the attributes read.
"""
import json
import math
import os
import sys


def load_tables(folder):
    names = {
        "Heroes": "Heroes", "HeroSkills": "Heroskills", "Gift": "Awaken", "StateUp": "Stateup",
        "Equipment": "Equipment", "Resonance": "Resonance", "Mask": "Mask", "MaskSuit": "Masksuit",
        "LineUp": "Lineup", "Wings": "Wings", "Wingcast": "Wingcast", "Wingsatt": "Wingsatt",
        "Winggrow": "Winggrow", "Gematt": "Gematt", "Chain": "Chain", "Wingins": "Wingins",
        "Artifact": "Artifact", "Artpart": "Artpart", "Artpartstup": "Artpartstup", "Holy": "Holy",
        "Legendhero": "Legendhero",
    }
    return {field: json.load(open(os.path.join(folder, file + ".json"), encoding="utf-8"))
            for field, file in names.items()}


def row(t, table, key):
    return t[table].get(str(int(key)))


def pairs(lst):
    lst = lst or []
    return [(lst[i], lst[i + 1]) for i in range(0, len(lst) - 1, 2)]


def at(lst, i):  # 1-based, 0 past the end
    return lst[i - 1] if lst is not None and 0 < i <= len(lst) else 0


# ---- the records the line-up holds -------------------------------------------------------------

def artifact_records(t, wire):
    arts = {}
    for key in sorted(t["Artifact"], key=int):
        r = t["Artifact"][key]
        entry = (wire or {}).get(key) or {}
        level = entry.get("level", 0)
        coms = {}
        for pid in r.get("parts", []):
            pw = (entry.get("coms") or {}).get(str(pid)) or {}
            plevel, total = pw.get("level", 0), pw.get("star", 0)
            info = row(t, "Artpart", pid) or {}
            step, star = (total // 10) % 8, total // 80
            up = row(t, "Artpartstup", 8 * star + step + 1) or {}
            lvl = plevel if plevel != 0 else 1
            attrs = {}
            for i, (aid, base) in enumerate(info.get("basicatt", [])):
                growth = info.get("stratt", [])[i][1] if i < len(info.get("stratt", [])) else 0
                attrs[aid] = (base + (lvl - 1) * growth) * (1 + up.get("attupall", 0) / 100)
            ex = {}
            for need, aid, amount in info.get("advatt", []):
                if need <= plevel:
                    ex[aid] = ex.get(aid, 0) + amount
            coms[pid] = {"level": plevel, "attrs": attrs, "exAttrs": ex, "advtag": info.get("advtag", [])}
        lvl = level if level != 0 else 1
        v = {}
        batt, attstr = r.get("batt", []), r.get("attstr", [])
        for i in range(0, len(batt) - 1, 2):
            growth = attstr[i + 1] if i + 1 < len(attstr) else 0
            v[batt[i]] = batt[i + 1] + (lvl - 1) * growth
        for need, aid, amount in r.get("satt", []):
            if need <= level:
                v[aid] = v.get(aid, 0) + amount
        arts[int(key)] = {"level": level, "attrs": v, "coms": coms}
    return arts


def relic_records(t, wire):
    holys = {}
    for key, w in (wire or {}).items():
        r = row(t, "Holy", key)
        rec = {"base": {}, "extra": {}, "legend": None}
        if r is not None:
            level = w.get("level", 1)
            for aid, value in pairs(r.get("basatt")):
                rec["base"][aid] = rec["base"].get(aid, 0) + value
            for aid, value in pairs(r.get("stratt")):
                rec["base"][aid] = rec["base"].get(aid, 0) + value * (level - 1)
            points, k = w.get("attrs", []), 0
            for i, h in enumerate(r.get("addhero", [])):
                rec["extra"].setdefault(h, {})
                for aid, value in pairs(at(r.get("addatt"), i + 1) or []):
                    k += 1
                    rec["extra"][h][aid] = value / r.get("addlimit", 0) * at(points, k) \
                        if r.get("addlimit", 0) != 0 else math.nan
        if w.get("hero", 0) > 0:
            lr = row(t, "Legendhero", w["hero"])
            if lr is not None:
                wake = {}
                for aid, value in pairs(lr.get("wakeff")):
                    wake[aid] = value * w.get("hwlvl", 0)
                rec["legend"] = {"addHeroes": lr.get("wakatt", []), "wake": wake}
        holys[int(key)] = rec
    return holys


def suit_records(t, skins):
    suits = {}
    k = 1
    while str(k) in t["MaskSuit"]:
        r = t["MaskSuit"][str(k)]
        found = [e for c in r.get("cost", []) for e in [next((s for key, s in skins.items()
                 if key == str(c) or s.get("id") == c), None)] if e is not None]
        if r.get("cost") and len(found) == len(r["cost"]):
            low = min(s["level"] for s in found)
            attr = {}
            for aid, value in pairs(r.get("basic")):
                attr[aid] = value
            for aid, value in pairs(r.get("stratt")):
                attr[aid] = attr.get(aid, 0) + value * (low - 1)
            suits[r.get("key", k)] = attr
        k += 1
    return suits


# ---- the attribute set -------------------------------------------------------------------------

FIELDS = ["hp", "atk", "pd", "md", "sudu", "hpUp", "atkUp", "pdUp", "mdUp", "hpPer", "atkPer", "pdPer",
          "mdPer", "baoji", "mingzhong", "shanbi", "kangbao", "hurtPer", "bearPer"]

HERO = {23: ["hpPer", "atkPer", "pdPer", "mdPer"], 40: ["hp"], 41: ["atk"], 42: ["pd", "md"], 43: ["baoji"],
        44: ["mingzhong"], 45: ["shanbi"], 46: ["kangbao"], 48: ["atkPer"], 49: ["hpPer"],
        50: ["pdPer", "mdPer"], 51: ["hurtPer"], 52: ["bearPer"], 54: ["md"], 55: ["pd"], 57: ["mdPer"],
        58: ["pdPer"], 59: ["sudu"]}
TEAM = {60: ["hp"], 61: ["atk"], 62: ["pd", "md"], 63: ["baoji"], 64: ["mingzhong"], 65: ["shanbi"],
        66: ["kangbao"], 68: ["atkPer"], 69: ["hpPer"], 70: ["pdPer", "mdPer"], 71: ["hurtPer"],
        72: ["bearPer"], 75: ["pd"], 76: ["md"], 77: ["sudu"]}
HUNDREDTH = {151: ["atkPer"], 152: ["hpPer"], 153: ["pdPer", "mdPer"],
             37: ["atkPer"], 38: ["hpPer"], 39: ["pdPer", "mdPer"]}


def ids(*spans):
    out = set()
    for s in spans:
        out |= set(range(s[0], s[1] + 1)) if isinstance(s, tuple) else {s}
    return out


def add(a, table, aid, value, allowed):
    if aid not in allowed:
        return False
    if aid in HUNDREDTH:
        for f in HUNDREDTH[aid]:
            a[f] += value / 100
    else:
        for f in table[aid]:
            a[f] += value
    return True


def hero_add(a, aid, value, allowed):
    return add(a, HERO, aid, value, allowed)


def team_add(a, aid, value, allowed):
    if 80 <= aid <= 92:
        return add(a, TEAM, aid - 20, value, {x - 20 for x in allowed})
    return add(a, TEAM, aid, value, allowed)


def equipped(slot):
    return slot is not None and slot.get("eid") is not None


def rebuild_self(t, hero, lineup):
    """Steps 1 to 6 of the first stage, with the gear and line-up sources in the middle when the
    line-up is given. None when the rebuild stops."""
    hr = row(t, "Heroes", hero["id"])
    if hr is None:
        return None
    gf, attup = hr["growfight"], hr.get("attup", [])
    grade, level, gift = hero.get("grade", 0), hero.get("level", 1), hero.get("gift", 1)
    up = attup[grade] if grade < len(attup) else []
    a = {f: 0.0 for f in FIELDS}
    a.update(hp=at(gf, 1), atk=at(gf, 2), pd=at(gf, 3), md=at(gf, 4), sudu=1000,
             hpUp=at(up, 1), atkUp=at(up, 2), pdUp=at(up, 3), mdUp=at(up, 4))
    a = {k: v for k, v in a.items()}
    a["totalEff"], a["groupEff"], a["strMaster"] = [], [], [0, 0, 0, 0]
    ups = ["atkUp", "hpUp", "pdUp", "mdUp"]
    if hr.get("wake") == 1 and hr.get("type") in (1, 2, 3, 4):
        col = "1" if hr["type"] in (1, 2) else "2"
        g = gift
        rg = row(t, "Gift", g)
        if g > 1 and rg is not None:
            for i, f in enumerate(ups):
                a[f] += at(rg.get("levelup" + col), i + 1)
        rr = (rg or {}).get("fwcost" + col) or [[], []]
        pr = ((row(t, "Gift", g - 1) if g > 1 else None) or {}).get("fwcost" + col) or [[], []]
        runes = hero.get("giftrunes", [0, 0, 0, 0])
        if g == 1 or 1 < g < 51:
            for i in range(1, len(rr[0]) + 1):
                inlaid = at(runes, i) == rr[0][i - 1]
                gain = at(rr[1], i) if inlaid else (at(pr[1], i) if g > 1 else 0)
                if i <= 4:
                    a[ups[i - 1]] += gain
        elif g >= 51:
            for i in range(1, 5):
                a[ups[i - 1]] += at(pr[1], i)
    if grade > 0:
        hs = row(t, "HeroSkills", hero["id"])
        if hs is None:
            return None
        lst = hs.get("breakeff2") if hr.get("wake") == 1 and gift >= 26 else hs.get("breakeff")
        for i in range(1, grade + 1):
            e = at(lst, i)
            if not e:
                continue
            aid, value = e[0], e[1]
            if hero_add(a, aid, value, ids((40, 46), (48, 52), 54, 55)):
                pass
            elif 60 <= aid <= 76:
                a["totalEff"].append(e[:3] if aid == 74 else [aid, value])
            elif 80 <= aid <= 94:
                a["groupEff"].append([hr["sect"]] + (e[:3] if aid == 94 else [aid, value]))
    if lineup is not None and not gear_sources(t, hero, hr, lineup, a):
        return None
    st = row(t, "StateUp", hero.get("fate", 1))
    if st is None:
        return None
    for aid, value in pairs(st.get("bonusatt")):
        hero_add(a, aid, value, {48, 49, 57, 58})
    return a


def gear_sources(t, hero, hr, lineup, a):
    equips = hero.get("equips") or [None] * 6
    equips = (equips + [None] * 6)[:6]
    # gear pieces
    for p in equips:
        if not equipped(p):
            continue
        er = row(t, "Equipment", p["id"])
        if er is None:
            return False
        base, gain = er.get("base", []), er.get("str", [])
        for i in range(0, len(base) - 1, 2):
            hero_add(a, base[i], base[i + 1] + (p.get("level", 1) - 1) * (gain[i + 1] if i + 1 < len(gain) else 0),
                     ids(40, 41, (43, 46), 54, 55))
        g = p.get("grade", 0)
        if g > 0:
            for aid, value in pairs(er.get("refine")):
                hero_add(a, aid, value * g, ids(40, 41, (43, 46), 48, 49, 50, 54, 55, 57, 58))
            for need, aid, value in er.get("bonus", []):
                if need > g:
                    break
                hero_add(a, aid, value, ids(40, 41, (43, 46), 48, 49, 54, 55, 57, 58))
        w = p.get("wake", 0)
        if w > 0:
            for aid, value in pairs(at(er.get("wakenadd"), w) or []):
                hero_add(a, aid, value, ids((43, 46), 48, 49, 50))
    # sets
    sets, taken = [], set()
    for s in range(4):
        if len(sets) == 2:
            break
        p = equips[s]
        if not equipped(p):
            continue
        er = row(t, "Equipment", p["id"])
        if er is None:
            return False
        suit = er.get("suit", [])
        if not suit or p["id"] in taken:
            continue
        members = [suit[j] for j in range(min(4, len(suit))) if equipped(equips[j]) and equips[j]["id"] == suit[j]]
        if len(members) >= 2:
            sets.append(members)
            taken |= set(members)
    for members in sets:
        fr = row(t, "Equipment", members[0])
        if fr is None:
            return False
        n = {2: 1, 3: 2}.get(len(members), 4)
        for aid, value in pairs(fr.get("suitadd"))[:n]:
            hero_add(a, aid, value, ids((43, 46), (48, 52), 57, 58))
    # strengthen masters
    groups = [("equstr", range(4), "level"), ("equref", range(4), "grade"),
              ("trestr", range(4, 6), "level"), ("treref", range(4, 6), "grade")]
    for gi, (field, slots, what) in enumerate(groups):
        if not all(equipped(equips[s]) for s in slots):
            continue
        m = min(equips[s].get(what, 1 if what == "level" else 0) for s in slots)

        def f(k):
            r = row(t, "Resonance", k)
            v = r.get(field) if r else None
            return v if v else None
        k, master = 1, 0
        while True:
            fk = f(k)
            if fk is None:
                break
            fn = f(k + 1)
            if fn is not None:
                if k == 1 and m < fk[0][0]:
                    break
                if fk[0][0] <= m < fn[0][0]:
                    master = k
                    break
                k += 1
            else:
                if not (k == 1 and m < fk[0][0]):
                    master = k
                break
        if master:
            a["strMaster"][gi] = master
            for aid, value in pairs(f(master)[1]):
                hero_add(a, aid, value, ids(40, 41, 42, 51, 52, 54, 55))
    # bonds
    others = [h["id"] for h in lineup["heros"] if h and h.get("hid") is not None and h["id"] != hero["id"]]
    others += [h["id"] for h in lineup["assists"] if h and h.get("hid") is not None]
    if others:
        hs = row(t, "HeroSkills", hero["id"])
        if hs is None:
            return False
        worn = [p["id"] for p in equips if equipped(p)]
        for n in range(1, 9):
            cost = hs.get("gk%dcost" % n)
            if isinstance(cost, list):
                count = sum(1 for x in worn if x < 50000 and x in cost) + \
                        sum(1 for x in others if x in cost and x >= 50000)
                on = len(cost) > 0 and count >= len(cost)
            elif isinstance(cost, (int, float)) and not isinstance(cost, bool):
                on = cost in worn if cost < 50000 else cost in others
            else:
                on = False
            if on:
                for aid, value in pairs(hs.get("gk%deff" % n)):
                    hero_add(a, aid, value, {48, 49, 50, 57, 58})
    # lord outfit
    if hero["id"] > 90000 and lineup.get("skin", 0) != 0:
        mr = row(t, "Mask", lineup["skin"])
        if mr is not None:
            for aid, value in pairs(mr.get("basic")):
                hero_add(a, aid, value, ids(40, 41, (43, 46), (48, 52), 54, 55, 57, 58))
            owned = (lineup.get("skins") or {}).get(str(lineup["skin"]))
            lv = owned["level"] if owned else 0
            if lv > 0:
                s = mr.get("stratt", [0, 0, 0, 0])
                a["atk"] += at(s, 1) * (lv - 1)
                a["hp"] += at(s, 2) * (lv - 1)
                a["pd"] += at(s, 3) * (lv - 1)
                a["md"] += at(s, 4) * (lv - 1)
            for need, aid, value in mr.get("bonus", []):
                if need <= lv:
                    hero_add(a, aid, value, ids(23, (43, 46), (48, 52)))
    # position upgrade
    pos = next((i + 1 for i, h in enumerate(lineup["heros"]) if h and h.get("hid") == hero["hid"]), None)
    if pos is not None:
        u = at(lineup.get("lineups"), pos)
        if u > 0:
            lr = row(t, "LineUp", pos)
            if lr is not None:
                aid, value = lr["lineatt"][0], lr["lineatt"][1]
                f = {44: "mingzhong", 51: "hurtPer", 52: "bearPer", 59: "sudu"}.get(aid)
                if f:
                    a[f] += value * u
    # wing
    w = hero.get("wing")
    if w and w.get("eid") is not None:
        wr = row(t, "Wings", w["id"])
        if wr is not None:
            for aid, value in pairs(wr.get("basic")):
                hero_add(a, aid, value, {40, 41, 42})
            factor = 1
            cr = row(t, "Wingcast", w.get("cast", 0)) if w.get("cast", 0) > 0 else None
            if cr is not None:
                factor = 1 + cr["att4"] / 100
                a["hp"] += cr["att1"] * factor
                a["atk"] += cr["att2"] * factor
                a["pd"] += cr["att3"] * factor
                a["md"] += cr["att3"] * factor
            lr = row(t, "Wingsatt", w.get("level", 0)) if w.get("level", 0) > 0 else None
            if lr is not None:
                q = wr.get("quality", 0)
                c = ["att%d%d" % (q - 3, i) for i in (1, 2, 3)] if q >= 3 else ["none"] * 3
                a["hp"] += lr.get(c[0], 0) * factor
                a["atk"] += lr.get(c[1], 0) * factor
                a["pd"] += lr.get(c[2], 0) * factor
                a["md"] += lr.get(c[2], 0) * factor
            for i in range(1, w.get("grade", 0) + 1):
                e = at(wr.get("stareff"), i)
                if e:
                    hero_add(a, e[0], e[1], ids((40, 46), (48, 52), 54, 55))
            if w.get("grow", 0) > 0:
                gr = row(t, "Winggrow", w["grow"])
                if gr is not None:
                    for aid, value in pairs(gr.get("skyatt")):
                        hero_add(a, aid, value, {51, 52, 54, 55, 59})
            for gem in w.get("rubys", []):
                gr = row(t, "Gematt", gem) if gem else None
                if gr is not None:
                    for key in ("add1", "add2"):
                        if gr.get(key):
                            hero_add(a, gr[key][0], gr[key][1], ids((40, 46), (48, 52), 54, 55))
    return True


def compute_attr(t, hero, a, lineup, selves, arts, holys, suits):
    hr = row(t, "Heroes", hero["id"])
    if lineup is not None:
        camp = hr["sect"]
        for other in selves:
            if other is None:
                continue
            for e in other["totalEff"]:
                team_add(a, e[0], e[1], ids((60, 66), (68, 72), 75, 76))
            for e in other["groupEff"]:
                if e[0] == camp:
                    team_add(a, e[1], e[2], ids((80, 86), (88, 92)))
        chain, ca = lineup.get("chain", 0), lineup.get("chainattr", 0)
        n = ca + 4 * (chain - 1) if chain > 1 else ca
        k = 0
        stage = 1
        while k < n:
            cr = row(t, "Chain", stage)
            reward = (cr or {}).get("reward", [])
            for slot in range(4):
                if k >= n:
                    break
                k += 1
                if slot < len(reward):
                    team_add(a, reward[slot][0], reward[slot][1], ids((60, 66), (68, 72), 75, 76))
            stage += 1
        for key in sorted(suits):
            for aid in sorted(suits[key]):
                team_add(a, aid, suits[key][aid], ids((60, 66), (68, 72), 75, 76, 77))
        seen = set()
        for key in sorted(arts):
            art = arts[key]
            for pid in sorted(art["coms"]):
                if pid in seen:
                    continue
                seen.add(pid)
                part = art["coms"][pid]
                if part["level"] <= 0:
                    continue
                for aid in sorted(part["attrs"]):
                    team_add(a, aid, part["attrs"][aid], ids((60, 66), (68, 72), (151, 153)))
                if hero["id"] in part["advtag"]:
                    for aid in sorted(part["exAttrs"]):
                        v = part["exAttrs"][aid]
                        if aid in (37, 38, 39):
                            add(a, HERO, aid, v, {37, 38, 39})
                        else:
                            hero_add(a, aid, v, ids((40, 46), 51, 52, 54, 55, 59))
            if art["level"] > 0:
                for aid in sorted(art["attrs"]):
                    team_add(a, aid, art["attrs"][aid], ids((60, 66), 71, 72, 77, (151, 153)))
        for key in sorted(holys):
            h = holys[key]
            for aid in sorted(h["base"]):
                team_add(a, aid, h["base"][aid], ids((60, 66), (68, 72), 75, 76, 77, (151, 153)))
            ex = h["extra"].get(hero["id"], {})
            for aid in sorted(ex):
                if ex[aid] > 0:
                    hero_add(a, aid, ex[aid], {40, 41, 42})
            lg = h["legend"]
            if lg and hero["id"] in lg["addHeroes"]:
                for aid in sorted(lg["wake"]):
                    hero_add(a, aid, lg["wake"][aid], {40, 41, 42})
        ins = lineup.get("ins", 0)
        wr = row(t, "Wingins", ins) if ins > 0 else None
        if wr is not None:
            for aid, value in pairs(wr.get("insatt")):
                team_add(a, aid, value, {151, 152, 153, 77})
    for f in ("hpPer", "atkPer", "pdPer", "mdPer"):
        a[f] = a[f] / 100
    for f in ("baoji", "mingzhong", "shanbi", "kangbao", "hurtPer", "bearPer"):
        a[f] = a[f] / 1000
    lv = hero.get("level", 1)
    hp = math.floor((a["hp"] + (lv - 1) * a["hpUp"]) * (1 + a["hpPer"]))
    atk = math.floor((a["atk"] + (lv - 1) * a["atkUp"]) * (1 + a["atkPer"]))
    pd = math.floor((a["pd"] + (lv - 1) * a["pdUp"]) * (1 + a["pdPer"]))
    md = math.floor((a["md"] + (lv - 1) * a["mdUp"]) * (1 + a["mdPer"]))
    rate = 1 + a["baoji"] + a["mingzhong"] + a["shanbi"] + a["kangbao"] + a["hurtPer"] + a["bearPer"]
    power = math.floor((hp * 0.02 + atk * 0.3 + pd * 0.5 + md * 0.5) * rate)
    return hp, atk, pd, md, power


def account(t, reply):
    lineup = reply["heros"]
    arts = artifact_records(t, lineup.get("artifacts"))
    holys = relic_records(t, lineup.get("relics"))
    suits = suit_records(t, lineup.get("skins") or {})
    heros = [h if h and h.get("hid") is not None else None for h in lineup.get("heros", [])]
    selves = [rebuild_self(t, h, lineup) if h else None for h in heros]
    out = []
    for i, (h, a) in enumerate(zip(heros, selves)):
        if h and a:
            out.append(("hero", i + 1, h["hid"], h["id"]) + compute_attr(t, h, a, lineup, selves, arts, holys, suits))
    for i, h in enumerate(lineup.get("assists", [])):
        if h and h.get("hid") is not None:
            a = rebuild_self(t, h, None)
            if a:
                out.append(("assist", i + 1, h["hid"], h["id"]) + compute_attr(t, h, a, None, [], {}, {}, {}))
    for key in sorted((reply.get("pack") or {}).get("heros", {}), key=int):
        h = reply["pack"]["heros"][key]
        a = rebuild_self(t, h, None)
        if a:
            out.append(("bag", int(key), h["hid"], h["id"]) + compute_attr(t, h, a, None, [], {}, {}, {}))
    return out


TOTALS = "totals.txt"


def total_of(t, reply):
    """The line-up's total power, or None for a reply that refuses the login."""
    if reply.get("result") and "heros" not in reply:
        return None
    return sum(r[-1] for r in account(t, reply) if r[0] == "hero")


def write_totals(t, folder):
    lines = ["# name, total battle power of the line-up (or refused); written by tools/powercheck --totals"]
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            total = total_of(t, json.load(f))
        lines.append("%s %s" % (name, "refused" if total is None else "%d" % total))
    with open(os.path.join(folder, TOTALS), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines[1:]))


def main():
    if len(sys.argv) == 4 and sys.argv[2] == "--totals":
        write_totals(load_tables(sys.argv[1]), sys.argv[3])
        return 0
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    t = load_tables(sys.argv[1])
    reply = json.load(open(sys.argv[2], encoding="utf-8"))
    rows = account(t, reply)
    for r in rows:
        print("%s %d hid %d id %d hp %d atk %d pd %d md %d power %d" % r)
    print("total", sum(r[-1] for r in rows if r[0] == "hero"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
