"""The test side of the analytics stand-in: the design-event names it wrote to a data folder's
analytics.jsonl, in order (the session start and end lines are the service's own) (the C++ tests read it with tests/support/analytics_log.h)."""
import json
import os


def events(data):
    path = os.path.join(data, "analytics.jsonl")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        rows = [json.loads(line) for line in f if line.strip()]
    return [r["event_id"] for r in rows if r.get("category") == "design"]
