#!/usr/bin/python3
"""The web edition as Lighthouse judges it, and the main thread of a cold
load in real time, against the site served on 127.0.0.1 by web/serve.py or
by Debian's nginx (bench/web/servers.py).

  1. Lighthouse's default mobile profile (slow 4G and a 4x slower processor,
     simulated), RUNS runs: the four category scores, total blocking time,
     the longest main-thread task it lists, cumulative layout shift, the
     main thread's work by kind; the median of the runs, and each run.
  2. --trace: one more Lighthouse run without throttling, its trace kept:
     every task of the page's main thread over 50 ms from the navigation to
     the "korvelix-usable" mark, and the time of that mark.

    bench/web/lighthouse.py SITE_DIR --lighthouse LIGHTHOUSE_CLI [--runs 3]
                            [--server serve|nginx] [--lang ru|en] [--trace]

bench/web/lighthouse.sh installs the pinned Lighthouse and runs this.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

import servers

CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
CHROME_FLAGS = "--headless=new --no-sandbox --disable-gpu --no-first-run --disable-background-networking"


def run_lighthouse(cli, url, out, extra=()):
    """One run; its report (and with --save-assets its trace) beside `out`."""
    env = dict(os.environ, CHROME_PATH=shutil.which("chromium") or "/usr/bin/chromium")
    command = ["/usr/bin/node", str(cli), url, "--quiet", "--output=json", f"--output-path={out}",
               f"--chrome-flags={CHROME_FLAGS}", *extra]
    subprocess.run(command, check=True, env=env)
    return json.loads(Path(out).read_text(encoding="utf-8"))


def figures(report):
    audits = report["audits"]
    long_tasks = audits.get("long-tasks", {}).get("details", {}).get("items", [])
    work = audits.get("mainthread-work-breakdown", {}).get("details", {}).get("items", [])
    return {
        "scores": {c: round(100 * (report["categories"][c]["score"] or 0)) for c in CATEGORIES},
        "tbt": audits["total-blocking-time"]["numericValue"],
        "longest": max((t["duration"] for t in long_tasks), default=0.0),
        "long_tasks": [round(t["duration"]) for t in long_tasks],
        "cls": audits["cumulative-layout-shift"]["numericValue"],
        "fcp": audits["first-contentful-paint"]["numericValue"],
        "lcp": audits["largest-contentful-paint"]["numericValue"],
        "tti": audits["interactive"]["numericValue"],
        "work": {w["groupLabel"]: round(w["duration"]) for w in work},
        "work_total": round(sum(w["duration"] for w in work)),
        "bytes": audits["total-byte-weight"]["numericValue"],
        "warnings": report.get("runWarnings", []),
    }


def print_run(label, f):
    scores = " ".join(f"{c} {f['scores'][c]}" for c in CATEGORIES)
    print(f"{label}: {scores}; TBT {f['tbt']:.0f} ms; longest task {f['longest']:.0f} ms; CLS {f['cls']:.3f}; "
          f"FCP {f['fcp']:.0f} ms, LCP {f['lcp']:.0f} ms, TTI {f['tti']:.0f} ms; "
          f"main thread {f['work_total']} ms {f['work']}; long tasks {f['long_tasks']}; "
          f"{f['bytes']:.0f} bytes")
    for warning in f["warnings"]:
        print(f"  warning: {warning}")


def main_thread_tasks(trace_events):
    """The renderer main thread that set the usable mark: its tasks over 50 ms
    between the navigation and the mark, and the mark's time, in ms from the
    navigation."""
    events = trace_events["traceEvents"] if isinstance(trace_events, dict) else trace_events
    marks = [e for e in events if e.get("name") == "korvelix-usable" and e.get("ph") in ("R", "I", "i", "b", "n")]
    if not marks:
        raise RuntimeError("the trace has no korvelix-usable mark")
    mark = marks[-1]
    pid = mark["pid"]
    main_tids = {e["tid"] for e in events if e.get("pid") == pid and e.get("ph") == "M"
                 and e.get("name") == "thread_name" and e["args"].get("name") == "CrRendererMain"}
    starts = [e["ts"] for e in events if e.get("pid") == pid and e.get("name") == "navigationStart"
              and e["ts"] <= mark["ts"]]
    start = max(starts) if starts else min(e["ts"] for e in events if e.get("pid") == pid and e.get("ts"))
    tasks = []
    for e in events:
        if (e.get("pid") == pid and e.get("tid") in main_tids and e.get("name") == "RunTask"
                and e.get("ph") == "X" and e.get("dur", 0) > 50_000
                and e["ts"] + e["dur"] >= start and e["ts"] <= mark["ts"]):
            tasks.append(((e["ts"] - start) / 1000, e["dur"] / 1000))
    return (mark["ts"] - start) / 1000, sorted(tasks)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", type=Path)
    parser.add_argument("--lighthouse", required=True, type=Path, help="lighthouse/cli/index.js")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--server", choices=servers.KINDS, default="serve")
    parser.add_argument("--lang", default="ru", help="the page's language, pinned by ?lang= (a headless "
                        "browser reports en-US)")
    parser.add_argument("--trace", action="store_true")
    parser.add_argument("--keep", type=Path, help="a folder to keep the reports and the trace in")
    args = parser.parse_args()

    work = Path(tempfile.mkdtemp(prefix="korvelix-lighthouse-"))
    keep = args.keep or work
    keep.mkdir(parents=True, exist_ok=True)
    try:
        with servers.start(args.server, args.site) as server_url:
            url = f"{server_url.rstrip('/')}/?lang={args.lang}"
            runs = []
            for n in range(1, args.runs + 1):
                f = figures(run_lighthouse(args.lighthouse, url, keep / f"run{n}.json"))
                print_run(f"run {n}", f)
                runs.append(f)
            if runs:
                median = {c: statistics.median(r["scores"][c] for r in runs) for c in CATEGORIES}
                print(f"median of {len(runs)} ({args.server}): "
                      + " ".join(f"{c} {median[c]:.0f}" for c in CATEGORIES)
                      + f"; TBT {statistics.median(r['tbt'] for r in runs):.0f} ms"
                      + f"; longest task {statistics.median(r['longest'] for r in runs):.0f} ms"
                      + f"; CLS {statistics.median(r['cls'] for r in runs):.3f}"
                      + "; goals: 100 each, TBT <= 50 ms, CLS 0")
            if args.trace:
                report = keep / "unthrottled.json"
                run_lighthouse(args.lighthouse, url, report, ["--throttling-method=provided", "--save-assets"])
                trace = json.loads((keep / "unthrottled-0.trace.json").read_text(encoding="utf-8"))
                usable, tasks = main_thread_tasks(trace)
                listed = ", ".join(f"{d:.0f} ms at {t:.0f}" for t, d in tasks) or "none"
                print(f"unthrottled cold load ({args.server}): usable at {usable:.0f} ms; "
                      f"main-thread tasks over 50 ms before it: {listed}; goal: none")
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
