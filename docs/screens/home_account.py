#!/usr/bin/env python3
"""Writes the review account of the home screens as save-file JSON (for `cragmoor save write`): a first
floor with its second room being cleared, a relic in the first room and a finished one to place, shards
to use and to enter a task with, two checkpoints reached, and a fixed task list (the second task done)
renewed at 03:00 the next morning. Moments are around the tower's review noon (home_tower_account.py).
"""
import json
import sys

from home_tower_account import account, floor, moment

ROOMS = [0, 40, None, None, None, None]


def screens():
    a = account([floor(0, ROOMS)], [("ar_pole", 0, 0), ("ar_goggles", -1, -1)], 120)
    body = a["account"]
    body["shards"] = [{"key": "shard1", "val": 3}]
    body["_checkpoints"] = ["SavePoint01", "SavePoint02"]
    body["_taskList"] = [
        {"taskKey": "t_glowcaps", "taskLevelKey": "tl_1", "diff": 1, "isFinish": False},
        {"taskKey": "t_sconces", "taskLevelKey": "tl_2", "diff": 2, "isFinish": True},
        {"taskKey": "t_vermin", "taskLevelKey": "tl_1", "diff": 1, "isFinish": False},
    ]
    body["_taskUpdateTime"] = moment(15 * 3600)
    return a


if __name__ == "__main__":
    json.dump(screens(), open(sys.argv[1], "w"), indent=1)
