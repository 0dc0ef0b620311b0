#!/usr/bin/env python3
"""Duel balance: the bot's scoring walk, model players, and the tuning of the bot's targets.

    python3 tools/content/balance.py [CONTENT_DIR] [--careers N] [--seed N]

Prints the win rate per level for three model players against the bot:
  (a) best free items: the highest-point free item of every offered category, wear and makeup;
  (b) random free items: a uniformly drawn free item per category;
  (c) a career player: starts with 100 coins, earns 150 per win and 80 per loss, and before each
      duel buys the best item of each offered category that it can afford (ownership is per
      topic, as in the duel).

The bot (as the duel plays it): target T drawn uniformly from the level's candidates for the
topic; wear categories in offer order, each picking uniformly among the offered items whose
point is at most the budget (T itself for Dress, T - current otherwise) and stopping the wear pass
if a non-Dress pick takes it over T; then the open makeup categories the same way (Eyelash
skipped). Ties go to the player. Win rates of (a) and (b) are exact (the bot's total is computed
as a probability distribution); (c) is simulated.
"""

import bisect
import json
import os
import random
import sys

TOPICS = ["Princess", "Wedding", "Casual", "Beach", "Evening", "Music", "Festival"]


def step_of(level):
    """The wear-offer step a player is on at a level (it rises at levels 3, 6 and 9)."""
    return min(4, 1 + sum(1 for k in range(3, level + 1) if k % 3 == 0))


class Item:
    __slots__ = ("cat", "ID", "point", "price")

    def __init__(self, cat, ID, point, price):
        self.cat, self.ID, self.point, self.price = cat, ID, point, price


class Offer:
    """One duel's offer: wear categories then open makeup categories, each a list of Items."""

    def __init__(self, wear, make):
        self.wear = wear  # [(category, [Item])]
        self.make = make


class Model:
    def __init__(self, offers, targets=None):
        self.offers = offers  # (topic, level) -> Offer
        self.targets = targets or {}
        self._dist = {}

    step_of = staticmethod(step_of)

    # -------------------------------------------------------- loading

    @classmethod
    def from_content(cls, root, with_targets=True):
        def load(rel):
            with open(os.path.join(root, rel + ".json"), encoding="utf-8") as f:
                return json.load(f)

        def index(cat_json):
            out = {}
            for d in cat_json["ItemWearDatas"]:
                out.setdefault(d["typeItem"], {})
                for it in d["items"]:
                    out[d["typeItem"]].setdefault(it["ID"], it)
            return out

        hair = index(load("Catalogues/HairAll"))["Hair"]
        make_cat = {}
        for g in load("Catalogues/Make")["items"]:
            make_cat[g["typeItem"]] = {it["ID"]: it for it in g["itemMakes"]}
        offers, targets = {}, {}
        for level in range(1, 11):
            lv = None
            if with_targets and os.path.exists(os.path.join(root, f"Levels/Level{level}.json")):
                lv = load(f"Levels/Level{level}")
            for ti, topic in enumerate(TOPICS):
                wear_offer = load(f"Wear/Wear_{ti}_{step_of(level)}")
                cat = index(load(wear_offer["itemData"]))
                wear = []
                for w in wear_offer["wears"]:
                    pool = hair if w["typeItem"] == "Hair" else cat.get(w["typeItem"], {})
                    items = []
                    for tok in w["ID"].split(","):
                        try:
                            i = int(tok)
                        except ValueError:
                            continue
                        rec = pool.get(i, {"point": 0, "price": 0})
                        items.append(Item(w["typeItem"], i, rec["point"], rec["price"]))
                    wear.append((w["typeItem"], items))
                if topic == "Festival":
                    mk = load("Make/MakeFestival")
                elif lv is not None:
                    mk = load(lv["makeExample"])
                else:
                    mk = load(f"Make/Make_Level{level}")
                make = []
                for m in mk["makes"]:
                    if m["isShowLock"] or m["typeItem"] == "Eyelash":
                        continue
                    items = []
                    for tok in m["ID"].split(","):
                        rec = make_cat[m["typeItem"]].get(int(tok), {"point": 0, "price": 0})
                        items.append(Item(m["typeItem"], int(tok), rec["point"], rec["price"]))
                    make.append((m["typeItem"], items))
                offers[(topic, level)] = Offer(wear, make)
                if lv is not None:
                    targets[(topic, level)] = lv["points"][topic]
        return cls(offers, targets)

    # -------------------------------------------------------- the bot, exactly

    def bot_distribution(self, topic, level, T):
        """Probabilities of the bot's final total for target T, as (totals, cumulative)."""
        key = (topic, level, T)
        if key in self._dist:
            return self._dist[key]
        off = self.offers[(topic, level)]
        states = {0: 1.0}
        ended = {}  # wear pass ended early: those states skip the rest of the wear pass
        for cat, pool in off.wear:
            nxt = {}
            pts = sorted(i.point for i in pool)
            for c, p in states.items():
                budget = T if cat == "Dress" else T - c
                k = bisect.bisect_right(pts, budget)
                if k == 0:
                    nxt[c] = nxt.get(c, 0.0) + p
                    continue
                share = p / k
                for v in pts[:k]:
                    n = c + v
                    if cat != "Dress" and n > T:
                        ended[n] = ended.get(n, 0.0) + share
                    else:
                        nxt[n] = nxt.get(n, 0.0) + share
            states = nxt
        for c, p in ended.items():
            states[c] = states.get(c, 0.0) + p
        for cat, pool in off.make:
            nxt = {}
            pts = sorted(i.point for i in pool)
            for c, p in states.items():
                k = bisect.bisect_right(pts, T - c)
                if k == 0:
                    nxt[c] = nxt.get(c, 0.0) + p
                    continue
                share = p / k
                for v in pts[:k]:
                    nxt[c + v] = nxt.get(c + v, 0.0) + share
            states = nxt
        totals = sorted(states)
        cum = []
        acc = 0.0
        for t in totals:
            acc += states[t]
            cum.append(acc)
        self._dist[key] = (totals, cum)
        return totals, cum

    def p_bot_at_most(self, topic, level, T, x):
        totals, cum = self.bot_distribution(topic, level, T)
        k = bisect.bisect_right(totals, x)
        return cum[k - 1] if k else 0.0

    def win_prob(self, topic, level, player_total, targets=None):
        ts = targets if targets is not None else self.targets[(topic, level)]
        return sum(self.p_bot_at_most(topic, level, T, player_total) for T in ts) / len(ts)

    # -------------------------------------------------------- model players

    def best_free_total(self, topic, level):
        off = self.offers[(topic, level)]
        tot = 0
        for _, pool in off.wear + off.make:
            free = [i.point for i in pool if i.price == 0]
            tot += max(free) if free else 0
        return tot

    def random_free_distribution(self, topic, level):
        off = self.offers[(topic, level)]
        dist = {0: 1.0}
        for _, pool in off.wear + off.make:
            free = [i.point for i in pool if i.price == 0]
            if not free:
                continue
            nxt = {}
            for c, p in dist.items():
                for v in free:
                    nxt[c + v] = nxt.get(c + v, 0.0) + p / len(free)
            dist = nxt
        return dist

    def rate_best_free(self, topic, level, targets=None):
        return self.win_prob(topic, level, self.best_free_total(topic, level), targets)

    def rate_random_free(self, topic, level, targets=None):
        dist = self.random_free_distribution(topic, level)
        return sum(p * self.win_prob(topic, level, b, targets) for b, p in dist.items())

    def careers(self, n=2000, duels=40, seed=7):
        """(c): wins and duels per level over n careers of `duels` duels."""
        rng = random.Random(seed)
        stats = {lv: [0, 0] for lv in range(1, 11)}
        coins_at = {lv: [] for lv in range(1, 11)}
        for _ in range(n):
            coins, level, prev = 100, 1, None
            owned = set()
            for _d in range(duels):
                topic = rng.choice([t for t in TOPICS if t != prev])
                prev = topic
                off = self.offers[(topic, level)]
                coins_at[level].append(coins)
                total = 0
                for is_make, (cat, pool) in [(False, x) for x in off.wear] + [(True, x) for x in off.make]:
                    best = None
                    for it in pool:
                        key = ("make", cat, it.ID) if is_make else (topic, cat, it.ID)
                        have = it.price == 0 or key in owned
                        if have or it.price <= coins:
                            if best is None or it.point > best[0].point:
                                best = (it, key, have)
                    if best is None:
                        continue
                    it, key, have = best
                    if not have:
                        coins -= it.price
                        owned.add(key)
                    total += it.point
                won = rng.random() < self.win_prob(topic, level, total)
                stats[level][1] += 1
                if won:
                    stats[level][0] += 1
                    coins += 150
                    level = min(10, level + 1)
                else:
                    coins += 80
        return stats, coins_at


# ---------------------------------------------------------------- tuning

def wanted_rate(level):
    """Target win rate of the best-free player: comfortable at level 1, a coin flip at level 10."""
    return 0.80 - 0.30 * (level - 1) / 9.0


SHAPE = [-1.0, -0.6, -0.2, 0.2, 0.6, 1.0]


def candidates(A, d, s):
    return [max(10, int(round(A * (1 + d + s * z)))) for z in SHAPE]


def tune_targets(model):
    """Bot target candidates per (topic, level): for each topic the spread is chosen at level 1 so
    the random-free player wins about half its duels; the centre then follows the wanted rate of
    the best-free player level by level. Candidates never fall from one level to the next."""
    out = {}
    for topic in TOPICS:
        best_s, best_err = None, 1e9
        for s in [0.04 * k for k in range(1, 11)]:
            d = _solve_centre(model, topic, 1, s)
            ts = candidates(model.best_free_total(topic, 1), d, s)
            err = abs(model.rate_random_free(topic, 1, ts) - 0.5) + abs(model.rate_best_free(topic, 1, ts) - wanted_rate(1))
            if err < best_err:
                best_s, best_err = s, err
        prev = None
        for level in range(1, 11):
            A = model.best_free_total(topic, level)
            d = _solve_centre(model, topic, level, best_s)
            ts = candidates(A, d, best_s)
            if prev is not None:
                ts = [max(a, b) for a, b in zip(ts, prev)]
            out[(topic, level)] = ts
            prev = ts
    return out


def _solve_centre(model, topic, level, s):
    A = model.best_free_total(topic, level)
    want = wanted_rate(level)
    lo, hi = -0.8, 1.2
    for _ in range(30):
        mid = (lo + hi) / 2
        rate = model.rate_best_free(topic, level, candidates(A, mid, s))
        if rate > want:
            lo = mid  # too easy: raise the targets
        else:
            hi = mid
    return (lo + hi) / 2


# ---------------------------------------------------------------- report

def table(model, careers=2000, seed=7):
    stats, coins = model.careers(careers, seed=seed)
    lines = []
    head = "| Level | " + " | ".join(f"{t} a / b" for t in TOPICS) + " | all a | all b | c (career) | c coins |"
    lines.append(head)
    lines.append("|" + "---|" * (len(TOPICS) + 5))
    for level in range(1, 11):
        cells = []
        sa = sb = 0.0
        for t in TOPICS:
            a = model.rate_best_free(t, level)
            b = model.rate_random_free(t, level)
            sa += a
            sb += b
            cells.append(f"{a * 100:.0f} / {b * 100:.0f}")
        w, n = stats[level]
        c = f"{w / n * 100:.0f}% of {n}" if n else "-"
        avg = sum(coins[level]) / len(coins[level]) if coins[level] else 0
        lines.append(f"| {level} | " + " | ".join(cells) +
                     f" | {sa / len(TOPICS) * 100:.0f} | {sb / len(TOPICS) * 100:.0f} | {c} | {avg:.0f} |")
    return "\n".join(lines)


def main(argv):
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    careers, seed = 2000, 7
    args = list(argv[1:])
    while args:
        a = args.pop(0)
        if a == "--careers":
            careers = int(args.pop(0))
        elif a == "--seed":
            seed = int(args.pop(0))
        else:
            root = a
    model = Model.from_content(root)
    print("Win rates in % per level: a = best free items, b = random free items (exact, per topic),")
    print(f"c = career player buying what it can afford ({careers} careers of 40 duels, seed {seed}).")
    print()
    print(table(model, careers, seed))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
