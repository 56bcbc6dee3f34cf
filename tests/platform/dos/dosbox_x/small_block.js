#!/usr/bin/env node
// PHYSFMT and FORMS on DOSBox-X in the smallest memory block their MZ header
// asks for, and in one paragraph less. SQUEEZE.COM, resident before the
// program, leaves exactly that block. One paragraph short, DOS refuses to
// load the program: the batch file goes on past it with no key typed and
// the screen never shows it. Exactly enough, the program runs as pcsim runs
// it in the same block (pcsim --memory), on its full stack: FORMS' random
// fractions are four different values, not one value repeated.
//   node small_block.js BUILD_DIR
// BUILD_DIR holds dos/*.EXE, pcsim and dosbox_x/ (GLYPHS.COM, HOLD.COM,
// SQUEEZE.COM). The exit status is 1 when any run failed.
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { RunInChild, AnswerParent, RunMain } = require("./child_run.js");
const { RunSession, CaptureFont } = require("./dosbox_x.js");
const { PcsimPage } = require("./screen.js");

const buildDir = process.argv[2];
if (!buildDir) {
  console.error("usage: small_block.js BUILD_DIR");
  process.exit(2);
}
const fixtures = path.join(buildDir, "dosbox_x");
const Executable = (program) => path.join(buildDir, "dos", `${program}.EXE`);
// Bounds for an emulator that hangs, far beyond what a loaded machine takes.
const SessionMs = 90000;

// The block DOS gives a program at the least: the PSP, the load module as
// DOS counts it (the header's whole pages less the header) and the header's
// minimum allocation.
function SmallestBlock(program) {
  const header = fs.readFileSync(Executable(program)).subarray(0, 32);
  if (header.length < 32 || header.readUInt16LE(0) !== 0x5a4d) throw new Error(`${program}.EXE has no MZ header`);
  return 16 + header.readUInt16LE(4) * 32 - header.readUInt16LE(8) + header.readUInt16LE(10);
}

// pcsim's page after `keys`, in a block of `memory` paragraphs.
function PcsimScreen(program, keys, memory) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "small_block_"));
  const screen = path.join(folder, "screen.txt");
  const args = ["--memory", String(memory), "--keys", keys.join(","), "--screen", screen, "run", Executable(program)];
  try {
    try {
      execFileSync(path.join(buildDir, "pcsim"), args, { stdio: "ignore" });
    } catch (error) {
      // 65: the keys ran out where the program waits for the next one.
      if (error.status !== 65) throw new Error(`pcsim ${args.join(" ")} failed (status ${error.status})`);
    }
    if (!fs.existsSync(screen)) throw new Error(`pcsim ${args.join(" ")} wrote no screen`);
    return PcsimPage(fs.readFileSync(screen, "utf8"));
  } finally {
    fs.rmSync(folder, { recursive: true });
  }
}

// Row 17 of FORMS after X and Z: "RANDOM" and four fractions.
function RandomRowProblem(text) {
  const values = text.trim().split(/\s+/);
  if (values[0] !== "RANDOM" || values.length !== 5) return `the RANDOM row reads '${text.trimEnd()}'`;
  if (new Set(values.slice(1)).size !== 4) return `the RANDOM row repeats a value: '${text.trimEnd()}'`;
  return null;
}

// Each program: the keys that bring it to the screens compared, each
// screen named by the pcsim keys that show it; `ignoreRows` (1-based) differ
// by nature (the clock, the random fractions); `randomRow` is 0-based.
const Programs = [
  { program: "PHYSFMT", steps: [{ shows: ["7"], keys: ["e"] }], ends: ["e"], ignoreRows: [] },
  {
    program: "FORMS",
    steps: [
      { shows: ["Backspace"], keys: ["Enter", "8", "Enter", "2", ".", "5", "Enter", "x", "z"] },
      { shows: ["Enter", "8", "Enter", "2", ".", "5", "Enter", "x", "z"], keys: [] },
    ],
    ends: null,
    ignoreRows: [3, 17],
    randomRow: 16,
  },
];

function Runs() {
  const runs = [];
  for (const entry of Programs) {
    const smallest = SmallestBlock(entry.program);
    runs.push({ ...entry, memory: smallest - 1, loads: false, name: `${entry.program} in ${smallest - 1} paragraphs` });
    runs.push({ ...entry, memory: smallest, loads: true, name: `${entry.program} in ${smallest} paragraphs` });
  }
  return runs;
}

async function RunOne(run, font) {
  const problems = [];
  const session = {
    font,
    timeoutMs: SessionMs,
    setup: [`SQUEEZE ${run.memory}`],
    command: run.program,
    files: {
      [`${run.program}.EXE`]: fs.readFileSync(Executable(run.program)),
      "SQUEEZE.COM": fs.readFileSync(path.join(fixtures, "SQUEEZE.COM")),
      "HOLD.COM": fs.readFileSync(path.join(fixtures, "HOLD.COM")),
    },
  };
  if (run.loads) {
    session.steps = run.steps.map((step) => {
      const expected = PcsimScreen(run.program, step.shows, run.memory);
      return {
        what: `pcsim's screen after ${step.shows.join(",")} in ${run.memory} paragraphs`,
        differences: (screen) => screen.Differences(expected, run.ignoreRows),
        keys: step.keys,
      };
    });
    session.leaveWaiting = run.ends === null;
  }
  const result = await RunSession(session);
  const console_ = result.console || "";
  if (console_.includes("SQUEEZE:")) problems.push("SQUEEZE.COM could not leave the block");
  if (!run.loads) {
    // The program waits for a key at its first screen: a batch that went on
    // without one never ran it.
    const first = PcsimScreen(run.program, run.steps[0].shows, run.memory + 1);
    const title = String.fromCharCode(...first[0].map(([code]) => code));
    if (result.screen && result.screen.Text(0) === title) {
      problems.push(`the screen shows the program:\n${result.screen}`);
    }
    if (result.stdout === null) problems.push("the batch file's markers are missing from the console");
  } else if (run.ends !== null) {
    const expected = PcsimScreen(run.program, run.ends, run.memory);
    const differences = result.screen.Differences(expected, run.ignoreRows);
    if (differences.length) problems.push(`the last screen differs from pcsim's at\n  ${differences.join("\n  ")}`);
    if (result.exitCode !== 0) problems.push(`exit code ${result.exitCode}, expected 0`);
  } else if (run.randomRow !== undefined) {
    const last = result.screens[result.screens.length - 1];
    const problem = RandomRowProblem(last.Text(run.randomRow));
    if (problem) problems.push(problem);
  }
  if (problems.length && result.screen) problems.push(`the last screen:\n${result.screen}`);
  return problems;
}

// A process holds one emulator session (see dosbox_x.js): each run, and the
// font's capture, in a child of its own.
const PackFont = (font) => JSON.stringify([font.palette, [...font.glyphs]]);
const UnpackFont = (text) => {
  const [palette, glyphs] = JSON.parse(text);
  return { palette, glyphs: new Map(glyphs) };
};

const RunChild = (task, packedFont) =>
  RunInChild(__filename, [buildDir, "--child", task], packedFont || "", 2 * SessionMs);

async function Child(task, packedFont) {
  if (task === "font") return PackFont(await CaptureFont(fs.readFileSync(path.join(fixtures, "GLYPHS.COM")), SessionMs));
  try {
    return await RunOne(Runs()[Number(task)], UnpackFont(packedFont));
  } catch (error) {
    return [error.message, ...(error.console ? [`console:\n${error.console.slice(-2000)}`] : [])];
  }
}

async function Main() {
  const runs = Runs();
  const packedFont = await RunChild("font");
  const reports = await Promise.all(
    runs.map((run, index) => RunChild(String(index), packedFont).catch((error) => [error.message])),
  );
  let failed = 0;
  runs.forEach((run, index) => {
    if (reports[index].length) {
      failed++;
      console.log(`FAIL ${run.name} (${run.loads ? "runs" : "refused"})\n  ${reports[index].join("\n  ")}`);
    } else {
      console.log(`ok   ${run.name} (${run.loads ? "runs" : "refused by DOS"})`);
    }
  });
  console.log(`${runs.length - failed} of ${runs.length} runs passed`);
  return failed === 0 ? 0 : 1;
}

if (process.argv[3] === "--child") {
  AnswerParent((packedFont) => Child(process.argv[4], packedFont));
} else {
  RunMain(Main);
}
