// Run by wordsearch_peer_bench.sh: node wordsearch_peer_bench.js PAIRS WORDS_FILE PEER_MODULE
"use strict";
const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const [pairs, wordsFile, peerModule] = process.argv.slice(2);
const WordSearch = require(peerModule);
const cases = [
  { size: 10, count: 8, grids: 10000, processes: 40 },
  { size: 15, count: 15, grids: 4000, processes: 40 },
];

function seconds(start) {
  return Number(process.hrtime.bigint() - start) / 1e9;
}

// Our grids as printed: rows, then "WORD R C R C" lines, then a blank line.
function parseGrids(text, size) {
  const grids = [];
  const lines = text.split("\n");
  for (let i = 0; i + size < lines.length; ) {
    if (lines[i] === "") { i++; continue; }
    const rows = lines.slice(i, i + size).map((r) => Array.from(r));
    i += size;
    const words = [];
    while (i < lines.length && lines[i] !== "") {
      const [word, r0, c0, r1, c1] = lines[i].split(" ");
      words.push({ word, ends: [r0, c0, r1, c1].map(Number) });
      i++;
    }
    grids.push({ rows, words });
  }
  return grids;
}

// A grid fails when a word of its set is not on its straight line.
function oursFailed(grid, count) {
  if (grid.words.length !== count) return true;
  return grid.words.some(({ word, ends: [r0, c0, r1, c1] }) => {
    const letters = Array.from(word);
    const n = letters.length - 1;
    return letters.some((l, i) => {
      const r = r0 + ((r1 - r0) / n) * i, c = c0 + ((c1 - c0) / n) * i;
      return !grid.rows[r] || grid.rows[r][c] !== l;
    });
  });
}

function peerGrid(set, size) {
  return new WordSearch({ cols: size, rows: size, dictionary: set, maxWords: set.length });
}

// Checked after the clock stops, on the package's own data: its `grid` and `words` getters
// return deep copies, which no player of it would pay for in a loop.
function peerFailed(ws, set) {
  const { grid, words } = ws.data;
  if (words.length !== set.length) return true;
  return words.some(({ clean, path }) =>
    path.length !== Array.from(clean).length ||
    path.some(({ x, y }, i) => grid[y][x] !== Array.from(clean)[i]));
}

// Runs our generator with its output going to a file, so that reading it takes no time
// from the run; returns the exit status and the output.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "wordsearch-bench-"));
process.on("exit", () => fs.rmSync(scratch, { recursive: true, force: true }));
function ours(size, count, grids, seed) {
  const args = ["--generate", "wordsearch", String(grids), "--size", String(size),
                "--words", wordsFile, "--count", String(count), "--seed", String(seed)];
  const file = path.join(scratch, "out.txt");
  const fd = fs.openSync(file, "w");
  const run = spawnSync(pairs, args, { stdio: ["ignore", fd, "pipe"], encoding: "utf8" });
  fs.closeSync(fd);
  return { status: run.status, stderr: run.stderr, stdout: fs.readFileSync(file, "utf8") };
}

const rate = (n, s) => (n / s).toFixed(0).padStart(9);
const share = (failed, n) => ((100 * failed) / n).toFixed(1).padStart(5) + " %";
console.log("grid   words | ours/s in process  peer/s  ratio | ours/s processes  peer/s  ratio" +
            " | failed ours  peer");
const ratios = [];
for (const { size, count, grids, processes } of cases) {
  // In process: one run of each makes every grid.
  let start = process.hrtime.bigint();
  const run = ours(size, count, grids, 1);
  const oursIn = seconds(start);
  if (run.status !== 0) throw new Error("pairs failed: " + run.stderr);
  const made = parseGrids(run.stdout, size);
  const sets = made.map((g) => g.words.map((w) => w.word));
  const oursFails = made.filter((g) => oursFailed(g, count)).length + (grids - made.length);

  // The package's generation alone on the clock; its failures are counted after.
  const peerMade = new Array(sets.length);
  start = process.hrtime.bigint();
  for (let i = 0; i < sets.length; i++) peerMade[i] = peerGrid(sets[i], size);
  const peerIn = seconds(start);
  const peerFails = sets.filter((set, i) => peerFailed(peerMade[i], set)).length;

  // Whole processes: one grid each.
  start = process.hrtime.bigint();
  for (let i = 0; i < processes; i++) {
    const one = ours(size, count, 1, i + 1);
    if (one.status !== 0) throw new Error("pairs failed: " + one.stderr);
  }
  const oursProc = seconds(start);
  const script = `const W = require(${JSON.stringify(peerModule)});` +
                 `const set = JSON.parse(process.argv[1]);` +
                 `const ws = new W({cols: ${size}, rows: ${size}, dictionary: set, maxWords: set.length});` +
                 `process.stdout.write(ws.toString());`;
  start = process.hrtime.bigint();
  for (let i = 0; i < processes; i++) {
    const one = spawnSync(process.execPath, ["-e", script, JSON.stringify(sets[i])]);
    if (one.status !== 0) throw new Error("peer failed: " + one.stderr);
  }
  const peerProc = seconds(start);

  ratios.push({ grid: `${size}x${size}`, inProcess: peerIn / oursIn, processes: peerProc / oursProc });
  console.log(`${size}x${size}`.padEnd(6) + String(count).padStart(6) + " |" +
              rate(grids, oursIn) + "         " + rate(grids, peerIn) +
              ((peerIn / grids) / (oursIn / grids)).toFixed(1).padStart(6) + "x |" +
              rate(processes, oursProc) + "        " + rate(processes, peerProc) +
              (peerProc / oursProc).toFixed(1).padStart(6) + "x |" +
              share(oursFails, grids).padStart(12) + share(peerFails, grids).padStart(8));
}
// The target: ours at least 7 times the package's rate, in process and as whole processes.
console.log("\nTarget: ours at least 7x the package, in process and as whole processes:");
for (const r of ratios)
  console.log(`  ${r.grid}: ${r.inProcess.toFixed(1)}x in process, ${r.processes.toFixed(1)}x ` +
              `as processes: ${r.inProcess >= 7 && r.processes >= 7 ? "yes" : "NO"}`);
