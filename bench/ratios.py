#!/usr/bin/env python3
"""Runs the headline benchmarks and prints their ratios in one table.

    bench/ratios.py [--build build/release] [--only NAME ...] [--cores 2-14]

Each benchmark program writes its results as JSON next to its console table; this script reads those and
prints, for every headline, what was measured, the figure and its goal. Build the release preset first
(cmake --preset release && cmake --build --preset release). Timings are only worth comparing from the
same machine under the same load: run before and after side by side.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

# (program, benchmark name prefix, counter, what it says, goal text, goal test)
HEADLINES = [
    ("physics_step", "EngineVersusBareStep", "ratio",
     "engine physics step / bare Bullet step (50 bodies, synthetic)", "<= 1.5", lambda v: v <= 1.5),
    ("sailing_frame", "SailingFrameVersusBareStep/1", "ratio",
     "free-sailing frame / bare Bullet step, bare scenery moved alike", "<= 8", lambda v: v <= 8),
    ("sailing_frame", "SailingFrameVersusBareStep/0", "ratio",
     "free-sailing frame / bare Bullet step, bare scenery still (older measure)", "<= 8", lambda v: v <= 8),
    ("sailing_frame", "PhysicsModuleVersusBareStep/1", "ratio",
     "engine physics module in free sailing / bare step, scenery moved alike", "<= 1.5", lambda v: v <= 1.5),
    ("sailing_frame", "PhysicsModuleVersusBareStep/0", "ratio",
     "engine physics module in free sailing / bare step, bare scenery still", "<= 1.5", lambda v: v <= 1.5),
    ("sailing_frame", "OneMinuteSail", "simulated_s_per_real_s",
     "one-minute headless sail (steered round a diamond), x real time", ">= 600", lambda v: v >= 600),
    ("freesail_frame", "FreeSailOneMinute", "simulated_s_per_real_s",
     "one-minute headless sail (helm swung to and fro), x real time", ">= 600", lambda v: v >= 600),
    ("render_frame", "", "x_empty",
     "drawn frame / empty frame, same settings", "harbour <= 5", None),
    ("render_frame", "", "x_empty_median",
     "drawn frame / empty frame, middle round (steadier on a busy machine)", "harbour <= 5", None),
    ("render_frame", "", "cpu_x_empty",
     "drawn frame / empty frame in processor time of all threads", "-", None),
    ("render_frame", "", "draws", "draw calls in that frame", "harbour <= 40", None),
    ("dolphin_pod", "", "frame_us", "headless frame with a pod, us (dolphins:0 is the frame without)", "-", None),
]


def run(program, build, cores, extra):
    binary = os.path.join(build, "bench", "bench_" + program)
    if not os.path.exists(binary):
        print(f"  {program}: not built ({binary})", file=sys.stderr)
        return []
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    command = [binary, f"--benchmark_out={path}", "--benchmark_out_format=json"] + extra
    if cores and shutil.which("taskset"):
        command = ["taskset", "-c", cores] + command
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    print(f"running {program} ...", file=sys.stderr, flush=True)
    done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    sys.stderr.write(done.stdout)
    try:
        with open(path) as f:
            results = json.load(f).get("benchmarks", [])
    except (OSError, ValueError) as error:
        print(f"  {program}: no results ({error})", file=sys.stderr)
        results = []
    finally:
        os.unlink(path)
    if done.returncode != 0:
        print(f"  {program}: exited with {done.returncode}", file=sys.stderr)
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release", help="build folder holding bench/")
    parser.add_argument("--only", nargs="*", help="programs to run (physics_step, sailing_frame, ...)")
    parser.add_argument("--cores", default="2-14", help="cores to run on (taskset -c); empty for any")
    parser.add_argument("extra", nargs="*", help="passed to every program (after --)")
    args = parser.parse_args()

    programs = []
    for program, *_ in HEADLINES:
        if program not in programs and (not args.only or program in args.only):
            programs.append(program)
    results = {program: run(program, args.build, args.cores, args.extra) for program in programs}

    rows = []
    for program, prefix, counter, what, goal, test in HEADLINES:
        if program not in results:
            continue
        found = False
        for bench in results[program]:
            name = bench.get("run_name", bench.get("name", ""))
            if not name.startswith(prefix) or counter not in bench:
                continue
            value = bench[counter]
            verdict = "" if test is None else ("met" if test(value) else "NOT MET")
            label = what if prefix else f"{name}: {what}"
            rows.append((program, label, f"{value:.2f}", goal, verdict))
            found = True
        if not found:
            rows.append((program, what, "-", goal, "no result"))

    widths = [max(len(row[i]) for row in rows + [("program", "measure", "value", "goal", "")])
              for i in range(5)]
    header = ("program", "measure", "value", "goal", "")
    print()
    for row in [header] + rows:
        print("  ".join(cell.ljust(width) if i != 2 else cell.rjust(width)
                        for i, (cell, width) in enumerate(zip(row, widths))).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main())
