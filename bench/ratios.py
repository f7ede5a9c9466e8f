#!/usr/bin/env python3
"""Runs the number-text and handler benchmarks and prints each conversion's
time as a ratio to its standard-library baseline from the same run.

    python3 bench/ratios.py BUILD/bench [extra benchmark flags...]

A ratio below 1 means KORVELIX is the faster.  Times are processor time per
conversion (or per click), so other load on the machine counts less; with
--benchmark_repetitions=N the median of the N runs is used.
"""
import json
import subprocess
import sys


def run(binary, flags):
    """Processor time per iteration by benchmark name; the median when the
    flags ask for repetitions."""
    out = subprocess.run([binary, "--benchmark_format=json", *flags], check=True, capture_output=True, text=True)
    times = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                times[b["run_name"]] = b["cpu_time"]
        else:
            times.setdefault(b["run_name"], b["cpu_time"])
    return times


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    directory, flags = sys.argv[1].rstrip("/"), sys.argv[2:]
    text = run(f"{directory}/korvelix_number_text_bench", flags)
    clicks = run(f"{directory}/korvelix_handlers_bench", flags)

    print("| conversion | KORVELIX ns | baseline | baseline ns | ratio |")
    print("|---|---:|---|---:|---:|")
    rows = [("StrToFloat, field texts", "BM_Read_Korvelix", "std::from_chars (double)", "BM_Read_FromChars"),
            ("StrToFloat, field texts", "BM_Read_Korvelix", "strtold", "BM_Read_Strtold"),
            ("x87 division floor, no parsing", "BM_Read_DivisionFloor", "std::from_chars (double)",
             "BM_Read_FromChars")]
    for p in (3, 4, 5, 15):
        what = "FloatToStr" if p == 15 else f"FloatToStrF, precision {p}"
        rows.append((what, f"BM_Write_Korvelix/{p}", f"std::to_chars (float, general, {p})", f"BM_Write_ToChars/{p}"))
        rows.append((what, f"BM_Write_Korvelix/{p}", f'snprintf("%.{p}Lg")', f"BM_Write_Snprintf/{p}"))
    for what, ours, base_name, base in rows:
        print(f"| {what} | {text[ours]:.1f} | {base_name} | {text[base]:.1f} | {text[ours] / text[base]:.2f} |")

    print()
    print(f"StrToFloat / std::from_chars: {text['BM_Read_Korvelix'] / text['BM_Read_FromChars']:.2f} (goal <= 1.00); "
          f"the x87 division alone: {text['BM_Read_DivisionFloor'] / text['BM_Read_FromChars']:.2f}")

    print()
    print("| handler | ns per click | under 1 µs |")
    print("|---|---:|---|")
    for name, ns in clicks.items():
        print(f"| {name.removeprefix('BM_')} | {ns:.0f} | {'yes' if ns < 1000 else 'NO'} |")


if __name__ == "__main__":
    main()
