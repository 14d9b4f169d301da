"""The test side of the analytics stand-in: the event names it wrote to a data folder's
analytics.jsonl, in order (the C++ tests read it with tests/support/analytics_log.h)."""
import json
import os


def events(data):
    path = os.path.join(data, "analytics.jsonl")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [json.loads(line)["event_id"] for line in f if line.strip()]
