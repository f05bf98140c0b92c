#!/usr/bin/env python3
"""Writes the review accounts of the home tower as save-file JSON (for `cragmoor save write`).

Moments are fixed around REVIEW_NOW (2026-06-01 12:00:00 local); home.sh and home_tower.sh run the game with
--clock-at there, so the countdowns on the shots come out the same each time.
"""
import datetime
import json
import sys

NOW = datetime.datetime(2026, 6, 1, 12, 0, 0)


def moment(seconds_from_now):
    # Half a second past the whole second, so that a shot a few frames earlier or later shows the same
    # countdown (the game's clock moves with its frames from NOW).
    t = NOW + datetime.timedelta(seconds=seconds_from_now, milliseconds=500)
    midnight = t.replace(hour=0, minute=0, second=0, microsecond=0)
    return {"year": t.year, "day": t.timetuple().tm_yday, "milliseconds": round((t - midnight).total_seconds() * 1000)}


def floor(built_in, rooms):
    """rooms: for each of the six, None (locked) or the seconds left to clear (0: finished)."""
    return {"timeToComplete": moment(built_in),
            "cells": [{"opened": r is not None, "timeToComplete": moment(r) if r is not None else None} for r in rooms]}


def account(floors, artifacts, coins):
    return {"outerVersion": 101070, "storedClass": "Account4", "shared": [], "account": {
        "createTime": moment(-86400 * 30), "updateTime": moment(-3600), "coin": coins,
        "buildInfos": floors,
        "shards": [{"key": "shard1", "val": 2}],
        "artifacts": [{"artifact": {"key": k, "val": 1}, "floor": f, "cell": c} for k, f, c in artifacts],
        "bestFloors": 7, "bestKills": 31, "bestRooms": 140, "bestCoins": 260, "completedTutorial": "tut_14_done",
        "_recipeLevel": [], "_unlockedArtifactSet": [], "_currentHeroOfArtifactSet": "", "_checkpoints": [],
        "_compToolLevel": 0, "_taskList": [], "_taskUpdateTime": None}}


FULL = [0, 0, 0, 0, 0, 0]
ACCOUNTS = {
    # Three floors finished, the fourth being built (45 of its 60 minutes to go): taller than the view.
    "building": account([floor(0, FULL), floor(0, FULL), floor(0, FULL), floor(2700, [0, None, None, None, None, None])],
                        [("ar_pole", 0, 0), ("ar_stub", 0, 3), ("ar_shears", 1, 1), ("ar_goggles", 2, 4)], 240),
    # Two floors finished and the third not yet bought: the build sign, the coins short of its price.
    "sign": account([floor(0, FULL), floor(0, FULL)], [("ar_pole", 1, 2)], 100),
    # The second floor half done: a room to buy, the rest locked behind it.
    "rooms": account([floor(0, FULL), floor(0, [0, 0, None, None, None, None])],
                     [("ar_pole", 0, 1), ("ar_goggles", 1, 0)], 90),
}

if __name__ == "__main__":
    json.dump(ACCOUNTS[sys.argv[1]], open(sys.argv[2], "w"), indent=1)
