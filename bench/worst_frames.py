# Reads the frame marks of screen_frames_bench and `perf script` output (see worst_frames.sh);
# for the N worst frames of each screen prints where their samples were: the innermost
# function of ours, "<" its caller, and in brackets what ran inside it ("self", "lib" for a
# library without symbols, or the function's name).
import bisect
import collections
import re
import sys

marks, stacks = sys.argv[1], sys.argv[2]
worst = int(sys.argv[3]) if len(sys.argv) > 3 else 2

frames = []
for line in open(marks):
    screen, start, end, held = line.rstrip("\n").split("\t")
    frames.append((int(start), int(end), screen, held == "1"))
frames.sort()
starts = [f[0] for f in frames]
by_screen = collections.defaultdict(list)
for f in frames:
    by_screen[f[2]].append(f)
for screen in by_screen:
    by_screen[screen].sort(key=lambda f: f[0] - f[1])
chosen = {f[0] for fs in by_screen.values() for f in fs[:worst]}

ours = re.compile(r"^(sdl|engine|pairs|app|platform|game|headless)::")
header = re.compile(r"^(\S.*?)\s+(\d+)(?:/(\d+))?\s+(\d+)\.(\d+):")
samples = collections.defaultdict(list)
at, stack = None, []


def keep():
    if at is None:
        return
    i = bisect.bisect_right(starts, at) - 1
    if i >= 0 and frames[i][0] <= at <= frames[i][1] and frames[i][0] in chosen:
        samples[frames[i][0]].append(stack)


for line in open(stacks, errors="replace"):
    if not line.strip():
        keep()
        at, stack = None, []
    elif line[0] not in "\t ":
        m = header.match(line)
        # The main thread only: its id is the process's.
        at = None
        if m and m.group(3) in (None, m.group(2)):
            at = int(m.group(4)) * 10**9 + int(m.group(5).ljust(9, "0"))
    else:
        parts = line.strip().split(" ", 1)
        name = parts[1] if len(parts) > 1 else "?"
        name = name.replace("(anonymous namespace)", "{anon}")
        stack.append(re.sub(r"\+0x[0-9a-f]+|\(.*", "", name).strip())
keep()

for screen, fs in by_screen.items():
    print(f"== {screen}")
    for start, end, _, held in fs[:worst]:
        got = samples.get(start, [])
        where = collections.Counter()
        for s in got:
            i = next((k for k, name in enumerate(s) if ours.match(name)), None)
            if i is None:
                where["(not ours) " + (s[0] if s else "?")] += 1
                continue
            inside = "self" if i == 0 else ("lib" if s[0] == "[unknown]" else s[0][:30])
            caller = s[i + 1][:35] if i + 1 < len(s) else ""
            where[f"{s[i][:45]} <{caller}> [{inside}]"] += 1
        n = max(1, len(got))
        top = " | ".join(f"{k} {100 * v // n}%" for k, v in where.most_common(7))
        print(f"  {(end - start) / 1e6:.1f} ms{' held' if held else ''}, {len(got)} samples: {top}")
