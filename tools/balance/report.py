#!/usr/bin/python3
"""Writes docs/balance.md and its pictures from seeded bot runs of the built game.

Plays `cragmoor sim --json --profile ...` (the balance policy) for the three profiles (fresh, mid,
full, all with the first hero), for every hero on the full profile, for the fresh profile without light
items and on content without any light, and a number of fresh careers; then measures the balance
figures against their targets and draws final floor, coins and cause of end per hero and per home level.

    /usr/bin/python3 tools/balance/report.py [--runs 2000] [--careers 30] [--career-runs 12] [--jobs 3]
                                             [--seed 1] [--build build] [--out docs]

Debian's python3-matplotlib draws the pictures (tools/install-deps.sh installs it). The same options and
the same build give the same report.
"""

import argparse
import copy
import json
import os
import shutil
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROFILES = ["fresh", "mid", "full"]
HOME_FLOORS = {"fresh": 1, "mid": 3, "full": 6}
ENDS = ["battle", "event", "darkness", "home", "other"]


def sim(build, args, jobs):
    """Every run's report and the summary of one sim call."""
    cmd = [os.path.join(build, "cragmoor"), "sim", "--json"] + args
    if "--career" not in args:
        cmd += ["--jobs", str(jobs)]
    out = subprocess.run(cmd, cwd=ROOT, capture_output=True, text=True)
    if out.returncode not in (0, 1) or not out.stdout.strip():
        raise SystemExit("%s failed (%d): %s" % (" ".join(cmd), out.returncode, out.stderr.strip()[-400:]))
    lines = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
    runs = [r for r in lines if "run" in r]
    return runs


def home_label(profile):
    floors = HOME_FLOORS[profile]
    return "%s (%d home floor%s)" % (profile, floors, "" if floors == 1 else "s")


def end_of(run):
    if run.get("end") == "death":
        return run.get("cause", "event")
    return "home" if run.get("end") == "home" else "other"


def quantile(values, q):
    if not values:
        return 0
    v = sorted(values)
    return v[int(q * (len(v) - 1) + 0.5)]


def median(values):
    return quantile(values, 0.5)


def light_free_content(tmp):
    """A copy of content/ without light: no light cards in any group, no light items anywhere, no recipe
    that makes one."""
    dst = os.path.join(tmp, "content")
    shutil.copytree(os.path.join(ROOT, "content"), dst)
    tables = os.path.join(dst, "tables")

    def load(name):
        with open(os.path.join(tables, name + ".json"), encoding="utf-8") as f:
            return json.load(f)

    def save(name, rows):
        with open(os.path.join(tables, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(rows, f, ensure_ascii=False, indent=2)

    items = load("InventoryItemList")
    light_items = {i["key"] for i in items
                   if any(a["action"] == "LightChange" and max(int(float(p)) for p in a["parameters"][:2]) > 0
                          for a in i.get("actions", []))}
    cards = load("CardList")

    def gives_light(a):
        if a["action"] == "LightChange":
            return max(int(float(p)) for p in a["parameters"][:2]) > 0
        return a["action"] == "GetItem" and a["parameters"][0] in light_items

    light_cards = {c["key"] for c in cards
                   if any(gives_light(a) for a in c.get("_onSuccess", []) + c.get("_onFlip", []))}
    groups = load("CardGroupList")
    for g in groups:
        kept = [p for p in g["cardlist"] if p["key"] not in light_cards]
        # A group of nothing but light keeps an empty room in its place.
        g["cardlist"] = kept or [{"key": "c_empty_rubble", "val": 1}]
    save("CardGroupList", groups)
    igroups = load("ItemGroupList")
    for g in igroups:
        kept = [p for p in g["itemList"] if p["key"] not in light_items]
        g["itemList"] = kept or [{"key": "it_bread", "val": 1}]
    save("ItemGroupList", igroups)
    heroes = load("HeroList")
    for h in heroes:
        h["inventory"] = [k for k in h["inventory"] if k not in light_items]
    save("HeroList", heroes)
    # Nor can light be made: the recipes for torches, oil and glowstones go too.
    recipes = load("RecipeList")
    save("RecipeList", [r for r in recipes if not light_items.intersection(r["products"])])
    return dst


def dry_floor_median(runs):
    """The floor by which half of the runs have run out of light, had they all lived on: a run that ends
    (by death or at home) still lit leaves the count on the floor it ended, as survival figures do. None
    when fewer than half run dry on any floor some run reached."""
    still_lit = 1.0
    for floor in range(1, max((r.get("floor", 0) for r in runs), default=0) + 1):
        at_risk = sum(1 for r in runs if (r.get("darkFloor") or r.get("floor", 0)) >= floor)
        dry = sum(1 for r in runs if r.get("darkFloor") == floor)
        if at_risk:
            still_lit *= 1.0 - dry / at_risk
        if still_lit <= 0.5:
            return floor
    return None


def first_run(career, test):
    """Runs played before the home first passes the test. A run's report carries the home as the bot left it
    before that run (and as the run's coins and shards left it), so what the bot bought after run i shows
    in the report of run i + 1."""
    for i, r in enumerate(career):
        if test(r.get("home", {})):
            return i
    return None


def plot_three(groups, labels, title, path):
    """Final floor, coins and cause of end, one column per group."""
    fig, axes = plt.subplots(1, 3, figsize=(15, 4.6))
    floors = [[r.get("floor", 0) for r in g] for g in groups]
    coins = [[r.get("coins", 0) for r in g] for g in groups]
    axes[0].boxplot(floors, labels=labels, showfliers=False)
    axes[0].set_title("final floor")
    axes[1].boxplot(coins, labels=labels, showfliers=False)
    axes[1].set_title("coins per run")
    bottom = [0.0] * len(groups)
    colours = {"battle": "#b5482e", "event": "#d99a2b", "darkness": "#3b3f7a", "home": "#5c9c5a", "other": "#999999"}
    for end in ENDS:
        share = [100.0 * sum(1 for r in g if end_of(r) == end) / max(1, len(g)) for g in groups]
        axes[2].bar(labels, share, bottom=bottom, label=end, color=colours[end])
        bottom = [b + s for b, s in zip(bottom, share)]
    axes[2].set_title("cause of end (% of runs)")
    axes[2].legend(fontsize=8, loc="upper right")
    for ax in axes:
        ax.tick_params(axis="x", labelrotation=30, labelsize=8)
    fig.suptitle(title)
    fig.tight_layout()
    fig.savefig(path, dpi=80)
    plt.close(fig)


def row_of(label, runs):
    floors = [r.get("floor", 0) for r in runs]
    coins = [r.get("coins", 0) for r in runs]
    deaths = [r for r in runs if r.get("end") == "death"]
    share = {e: 100.0 * sum(1 for r in runs if end_of(r) == e) / max(1, len(runs)) for e in ENDS}
    return "|%s|%d|%d / %d / %d|%d|%d|%.0f / %.0f / %.0f / %.0f|" % (
        label, len(runs), median(floors), quantile(floors, 0.1), quantile(floors, 0.9), median(coins),
        len(deaths), share["battle"], share["event"], share["darkness"], share["home"] + share["other"])


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runs", type=int, default=2000, help="seeded runs per hero and per profile")
    ap.add_argument("--careers", type=int, default=30)
    ap.add_argument("--career-runs", type=int, default=12)
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs"))
    o = ap.parse_args()
    pics = os.path.join(o.out, "balance")
    os.makedirs(pics, exist_ok=True)
    seed = ["--seed", str(o.seed), "--runs", str(o.runs)]

    heroes_file = os.path.join(ROOT, "content", "tables", "HeroList.json")
    with open(heroes_file, encoding="utf-8") as f:
        heroes = [h["key"] for h in json.load(f)]

    print("profiles ...", file=sys.stderr)
    by_profile = {p: sim(o.build, seed + ["--profile", p], o.jobs) for p in PROFILES}
    print("heroes ...", file=sys.stderr)
    by_hero = {h: (by_profile["full"] if h == heroes[0] else
                   sim(o.build, seed + ["--profile", "full", "--hero", h], o.jobs)) for h in heroes}
    print("without light ...", file=sys.stderr)
    dark = sim(o.build, seed + ["--profile", "fresh", "--no-light-items"], o.jobs)
    with tempfile.TemporaryDirectory() as tmp:
        ablation = sim(o.build, seed + ["--profile", "fresh", "--content", light_free_content(tmp)], o.jobs)
    print("careers ...", file=sys.stderr)
    careers = [sim(o.build, ["--seed", str(o.seed + 1000 + c), "--career", str(o.career_runs), "--profile", "fresh"], 1)
               for c in range(o.careers)]

    fresh, mid, full = by_profile["fresh"], by_profile["mid"], by_profile["full"]
    ff = [r.get("floor", 0) for r in fresh]
    deaths = [r for r in fresh if r.get("end") == "death"]
    cause = {c: 100.0 * sum(1 for r in deaths if r.get("cause") == c) / max(1, len(deaths))
             for c in ("battle", "event", "darkness")}
    # Floor 0's six rooms and the first room of floor 1, which opens when that floor is bought (its build
    # may still be running: the target counts the purchase).
    b8 = [first_run(c, lambda h: h.get("rooms", 0) >= 7) for c in careers]
    b10 = [first_run(c, lambda h: h.get("heroes", 1) >= 2) for c in careers]

    def runs_until(values):
        got = [v for v in values if v is not None]
        if not got:
            return "never within %d runs (%d careers)" % (o.career_runs, len(values))
        return "%d (of %d careers, %d reached it)" % (median(got), len(values), len(got))

    def per_fight(runs, world):
        """Battle rounds per monster fought in the worlds whose key starts with `world`."""
        rounds = fights = 0
        for r in runs:
            for key, (n, f) in r.get("fightsByWorld", {}).items():
                if key.startswith(world):
                    rounds, fights = rounds + n, fights + f
        return "%.1f" % (rounds / fights) if fights else "none fought in %s*" % world

    dark_floors = [r["darkFloor"] for r in dark if r.get("darkFloor")]
    dry_median = dry_floor_median(dark)
    # Floors the hero left by the stairs; the floor a run ends on was not crossed.
    whole_floors = [n for r in fresh for n in r.get("floorRooms", [])]
    with_check = 100.0 * sum(1 for r in fresh if r.get("checks", 0) > 0) / max(1, len(fresh))
    check = subprocess.run([os.path.join(o.build, "cragmoor"), "content", "check", "content"], cwd=ROOT,
                           capture_output=True, text=True)
    faults = [line for line in check.stdout.splitlines() if line and not line.startswith("warning")]
    full_coins = median([r.get("coins", 0) for r in full])

    metrics = [
        ("B1", "fresh: final floor, median / p10 / p90", "5 (4–6) / ≥ 3 / ≤ 7",
         "%d / %d / %d" % (median(ff), quantile(ff, 0.1), quantile(ff, 0.9))),
        ("B2", "mid: median final floor", "9–12", "%d" % median([r.get("floor", 0) for r in mid])),
        ("B3", "full: median final floor / p10", "≥ 20 / ≥ 14",
         "%d / %d" % (median([r.get("floor", 0) for r in full]), quantile([r.get("floor", 0) for r in full], 0.1))),
        ("B4", "fresh, no light item: floor where light first hits 0, median", "6–8",
         "%s (%d of %d runs ran dry before they ended, on floor %s at the median)" % (
             dry_median if dry_median else "beyond every run", len(dark_floors), len(dark),
             median(dark_floors) if dark_floors else "-")),
        ("B5", "fresh, no light cards or items: median final floor", "3",
         "%d" % median([r.get("floor", 0) for r in ablation])),
        ("B6", "fresh deaths: battle / traps and events / darkness", "55–70 % / 20–40 % / ≤ 10 %",
         "%.0f %% / %.0f %% / %.0f %% of %d deaths" % (cause["battle"], cause["event"], cause["darkness"], len(deaths))),
        ("B7", "coins per run, median: fresh / mid / full", "70–110 / 350–600 / 1,800–2,600",
         "%d / %d / %d" % (median([r.get("coins", 0) for r in fresh]), median([r.get("coins", 0) for r in mid]),
                           full_coins)),
        ("B8", "runs until home floor 0 is full and floor 1 bought", "2–3", runs_until(b8)),
        ("B9", "suit 1 (30) after run 1; suit chain (660) / a full run's coins", "yes / ≤ 35 %",
         "%s / %.0f %%" % ("yes" if median([c[0].get("coins", 0) for c in careers if c]) >= 30 else "no",
                          100.0 * 660 / max(1, full_coins))),
        ("B10", "runs until hero 1 is unlocked", "3–6", runs_until(b10)),
        ("B11", "fresh: rooms entered per floor, median", "12–17",
         "%d (over %d floors left by the stairs)" % (median(whole_floors), len(whole_floors))),
        ("B12", "battle rounds per fight: fresh in w1 / full in w5", "2–3 / 2–4",
         "%s / %s" % (per_fight(fresh, "w1"), per_fight(full, "w5"))),
        ("B13", "fresh runs meeting an attribute check", "≥ 95 %", "%.0f %%" % with_check),
        ("B14", "content check faults", "0", "%d" % len(faults)),
    ]

    plot_three([by_hero[h] for h in heroes], [h[2:] for h in heroes],
               "Every hero on the full profile, %d runs each" % o.runs, os.path.join(pics, "heroes.png"))
    plot_three([by_profile[p] for p in PROFILES], [home_label(p) for p in PROFILES],
               "The first hero by home level, %d runs each" % o.runs, os.path.join(pics, "home_levels.png"))

    lines = ["# Balance", "",
             "Made by `tools/balance/report.py --runs %d --careers %d --career-runs %d --seed %d` from the bot's "
             "balance policy (`cragmoor sim --profile`); re-run it after any change of the tables." %
             (o.runs, o.careers, o.career_runs, o.seed), "",
             "Profiles: **fresh** = a new account; **mid** = relic sets 0–3 placed, suit 3, recipes one step up; "
             "**full** = every artifact placed, suit 5, recipes at their top step. A home level is the number of "
             "home floors the profile's artifacts fill.", "",
             "## Figures against their targets", "", "|#|figure|target|measured|", "|---|---|---|---|"]
    lines += ["|%s|%s|%s|%s|" % m for m in metrics]
    lines += ["", "## Per home level (first hero)", "",
              "|profile|runs|final floor median / p10 / p90|coins median|deaths|ends: battle / event / darkness / home %|",
              "|---|---|---|---|---|---|"]
    lines += [row_of(home_label(p), by_profile[p]) for p in PROFILES]
    lines += ["", "![final floor, coins and cause of end per home level](balance/home_levels.png)", "",
              "## Per hero (full profile)", "",
              "|hero|runs|final floor median / p10 / p90|coins median|deaths|ends: battle / event / darkness / home %|",
              "|---|---|---|---|---|---|"]
    lines += [row_of(h, by_hero[h]) for h in heroes]
    lines += ["", "![final floor, coins and cause of end per hero](balance/heroes.png)", ""]
    notes_file = os.path.join(os.path.dirname(os.path.abspath(__file__)), "notes.md")
    if os.path.exists(notes_file):
        with open(notes_file, encoding="utf-8") as f:
            lines += [f.read().rstrip(), ""]
    with open(os.path.join(o.out, "balance.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    print("wrote %s" % os.path.join(o.out, "balance.md"), file=sys.stderr)


if __name__ == "__main__":
    main()
