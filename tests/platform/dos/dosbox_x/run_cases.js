#!/usr/bin/env node
// Runs one group of the table in cases.js on DOSBox-X and reports each run.
//   node run_cases.js BUILD_DIR trailmod|physfmt|forms [NAME-PART]
// BUILD_DIR holds dos/*.EXE, pcsim (the screens' oracle) and dosbox_x/
// (GLYPHS.COM, HOLD.COM). Runs go several at a time; the exit status is 1
// when any failed. A run that hangs fails at its time limit with its screen.
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { RunInChild, AnswerParent, RunMain } = require("./child_run.js");
const { RunSession, CaptureFont } = require("./dosbox_x.js");
const { PcsimPage, DumpPage } = require("./screen.js");
const table = require("./cases.js");

const [buildDir, group, only] = process.argv.slice(2);
if (!buildDir || !["trailmod", "physfmt", "forms"].includes(group)) {
  console.error("usage: run_cases.js BUILD_DIR trailmod|physfmt|forms [NAME-PART]");
  process.exit(2);
}
const dosDir = path.join(buildDir, "dos");
const fixtures = path.join(buildDir, "dosbox_x");
const program = { trailmod: "TRAILMOD", physfmt: "PHYSFMT", forms: "FORMS" }[group];
const executable = path.join(dosDir, `${program}.EXE`);
const Parallel = 4;

// pcsim's page after `keys` (where the same executable waits, or its last
// screen when it ends there) and its fixed-disk requests, as trace lines.
const oracle = new Map();
function Pcsim(keys, extra = []) {
  const id = JSON.stringify([keys, extra]);
  if (!oracle.has(id)) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "dosbox_x_"));
    const screen = path.join(folder, "screen.txt");
    const trace = path.join(folder, "trace.txt");
    const args = [...extra, "--keys", keys.join(","), "--screen", screen, "--trace", trace, "run", executable];
    try {
      // 65: the keys ran out where the program waits for the next one.
      execFileSync(path.join(buildDir, "pcsim"), args, { stdio: "ignore" });
    } catch (error) {
      if (error.status !== 65) throw new Error(`pcsim ${args.join(" ")} failed (${error.status})`);
    } finally {
      if (fs.existsSync(screen)) {
        const lines = fs.existsSync(trace) ? fs.readFileSync(trace, "utf8").split("\n").filter(Boolean) : [];
        oracle.set(id, { page: PcsimPage(fs.readFileSync(screen, "utf8")), trace: lines });
      }
      fs.rmSync(folder, { recursive: true });
    }
  }
  return oracle.get(id);
}
const PcsimScreen = (keys, extra) => Pcsim(keys, extra).page;

// DISKLOG.BIN's records (AX, CX, DX, carry) as pcsim writes its trace.
function DiskLog(bytes) {
  const hex = (value) => value.toString(16).toUpperCase().padStart(2, "0");
  const lines = [];
  for (let at = 0; at + 8 <= bytes.length; at += 8) {
    const [al, ah, cl, ch, dl, dh, carry] = bytes.subarray(at, at + 7);
    lines.push(`AH=${hex(ah)} AL=${hex(al)} CH=${hex(ch)} CL=${hex(cl)} DH=${hex(dh)} DL=${hex(dl)} CF=${carry}`);
  }
  return lines;
}

function Step(shows, keys, pcsim, ignoreRows) {
  const expected = PcsimScreen(shows, pcsim);
  return {
    what: `pcsim's screen after ${shows.join(",")}`,
    differences: (screen) => screen.Differences(expected, ignoreRows),
    keys,
  };
}

const Same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const Show = (bytes) => JSON.stringify(bytes === null ? null : bytes.toString("latin1"));
const PathOf = (environment) => {
  const entry = environment.find(([name]) => name === "PATH");
  return entry ? entry[1] : null;
};

// One run of a row: the session and what it must have left.
function Plan(row, cpu) {
  const refuses = (row.at || {})[cpu] === table.Refuses;
  const files = {
    [`${program}.EXE`]: fs.readFileSync(executable),
    "HOLD.COM": fs.readFileSync(path.join(fixtures, "HOLD.COM")),
  };
  const session = { cpu, files };
  const checks = [];
  if (refuses) {
    checks.push((result, fail) => {
      if (Show(result.stdout) !== Show(Buffer.from(table.ProcessorMessage))) fail(`printed ${Show(result.stdout)}`);
      if (result.exitCode !== 1) fail(`exit code ${result.exitCode}, expected 1`);
      if (!Same(result.environment, result.environmentBefore)) {
        fail(`the environment changed: ${JSON.stringify(result.environment)}`);
      }
    });
  }
  if (group === "trailmod") {
    session.setup = [`set PATH=${row.path}`];
    session.command = `TRAILMOD ${row.args}`.trim();
    if (!refuses) {
      checks.push((result, fail) => {
        if (Show(result.stdout) !== Show(Buffer.from(row.stdout, "latin1"))) {
          fail(`printed ${Show(result.stdout)}, expected ${JSON.stringify(row.stdout)}`);
        }
        if (result.exitCode !== row.exitCode) fail(`exit code ${result.exitCode}, expected ${row.exitCode}`);
        const before = result.environmentBefore;
        let expected = before;
        if (row.pathAfter !== undefined) {
          expected = before.filter(([name]) => name !== "PATH");
          if (row.pathAfter !== null) expected.push(["PATH", row.pathAfter]);
        }
        // An empty PATH counts as none.
        const sorted = (environment) =>
          environment
            .filter(([name, value]) => !(name === "PATH" && value === ""))
            .map((entry) => entry.join("="))
            .sort();
        if (!Same(sorted(result.environment), sorted(expected))) {
          const wanted = JSON.stringify(row.pathAfter === undefined ? PathOf(before) : row.pathAfter);
          fail(`the shell's environment is ${JSON.stringify(result.environment)}; PATH expected ${wanted}`);
        }
      });
    }
  } else {
    session.command = program;
    if (group === "physfmt") {
      const image = new Uint8Array(table.Disk.cylinders * table.Disk.heads * table.Disk.sectors * 512);
      session.disk = { ...table.Disk, image };
      // DISKLOG.COM, resident before the program and asked afterwards, logs its int 13h requests.
      files["DISKLOG.COM"] = fs.readFileSync(path.join(fixtures, "DISKLOG.COM"));
      session.setup = ["DISKLOG"];
      session.afterwards = ["DISKLOG"];
      session.readBack = ["DISKLOG.BIN"];
      checks.push((result, fail) => {
        if (!result.disk || !result.disk.equals(Buffer.from(image))) fail("the disk image changed");
        if (!result.files["DISKLOG.BIN"]) fail("DISKLOG.COM left no DISKLOG.BIN");
      });
      if (refuses) {
        checks.push((result, fail) => {
          const log = DiskLog(result.files["DISKLOG.BIN"] || Buffer.alloc(0));
          if (log.length) fail(`disk requests were made:\n  ${log.join("\n  ")}`);
        });
      }
    }
    if (!refuses) {
      const { cylinders, heads, sectors } = table.Disk;
      const geometry = group === "physfmt" ? ["--geometry1", `${cylinders},${heads},${sectors}`] : [];
      const pcsim = [...geometry, ...(row.pcsim || [])];
      session.steps = row.steps.map((step) => Step(step.shows, step.keys, pcsim, row.ignoreRows));
      session.leaveWaiting = row.ends === null;
      if (row.ends !== null && cpu === "auto") {
        // SCRDUMP.EXE (386 code, of the g++ cross-check build) copies the text page: the
        // frame must read as the same page.
        files["SCRDUMP.EXE"] = fs.readFileSync(path.join(buildDir, "dos386", "SCRDUMP.EXE"));
        session.afterwards = [...(session.afterwards || []), "SCRDUMP"];
        session.readBack = [...(session.readBack || []), "SCREEN.BIN"];
        checks.push((result, fail) => {
          const dump = result.files["SCREEN.BIN"];
          if (!dump || dump.length !== 4000) return fail("SCRDUMP.EXE left no SCREEN.BIN of 4000 bytes");
          const differences = result.screen.Differences(DumpPage(dump));
          if (differences.length) {
            fail(`the screen read from the frame differs from SCRDUMP's at\n  ${differences.join("\n  ")}`);
          }
        });
      }
      if (row.ends !== null) {
        const { page: expected, trace } = Pcsim(row.ends, pcsim);
        if (group === "physfmt") {
          checks.push((result, fail) => {
            const log = DiskLog(result.files["DISKLOG.BIN"] || Buffer.alloc(0));
            if (!Same(log, trace)) {
              fail(`the disk requests were\n  ${log.join("\n  ")}\nand pcsim's\n  ${trace.join("\n  ")}`);
            }
          });
        }
        checks.push((result, fail) => {
          const differences = result.screen.Differences(expected, row.ignoreRows);
          if (differences.length) fail(`the last screen differs from pcsim's at\n  ${differences.join("\n  ")}`);
          const row19 = result.screen.Text(18);
          if (row.row19 && !row19.includes(row.row19)) fail(`row 19 reads '${row19}'`);
          if (result.exitCode !== row.exitCode) fail(`exit code ${result.exitCode}, expected ${row.exitCode}`);
        });
      }
    }
  }
  return { session, checks };
}

// Every run of the group; a child is told a run by its place here.
function Runs() {
  const rows = table[{ trailmod: "Trailmod", physfmt: "Physfmt", forms: "Forms" }[group]];
  const runs = [];
  for (const row of rows) {
    for (const cpu of table.CpuTypes) {
      const at = (row.at || {})[cpu];
      const skipped = at !== undefined && at !== table.Refuses ? at : null;
      runs.push({ row, cpu, skipped, index: runs.length, name: `${program} ${row.name} (cputype=${cpu})` });
    }
  }
  return runs;
}

// The font travels to the children as [palette, [mask, code]...].
const PackFont = (font) => JSON.stringify([font.palette, [...font.glyphs]]);
const UnpackFont = (text) => {
  const [palette, glyphs] = JSON.parse(text);
  return { palette, glyphs: new Map(glyphs) };
};

// A child process runs one session (see dosbox_x.js): "font" captures the
// font, a number runs that run and reports its problems.
async function Child(task, packedFont) {
  if (task === "font") return PackFont(await CaptureFont(fs.readFileSync(path.join(fixtures, "GLYPHS.COM"))));
  const { row, cpu } = Runs()[Number(task)];
  const plan = Plan(row, cpu);
  const problems = [];
  try {
    const result = await RunSession({ font: UnpackFont(packedFont), ...plan.session });
    for (const check of plan.checks) check(result, (problem) => problems.push(problem));
    if (problems.length && result.screen) problems.push(`the last screen:\n${result.screen}`);
  } catch (error) {
    problems.push(error.message);
    if (error.console) problems.push(`console:\n${error.console.slice(-2000)}`);
  }
  return problems;
}

const RunChild = (task, packedFont) =>
  RunInChild(__filename, [buildDir, group, "--child", task], packedFont || "", 150000);

async function Main() {
  const all = Runs().filter((run) => !only || run.row.name.includes(only));
  for (const run of all.filter((run) => run.skipped)) console.log(`skip ${run.name}: ${run.skipped}`);
  const runs = all.filter((run) => !run.skipped);
  const started = Date.now();
  const packedFont = await RunChild("font");
  let failed = 0;
  let next = 0;
  const worker = async () => {
    while (next < runs.length) {
      const run = runs[next++];
      const t0 = Date.now();
      const problems = await RunChild(String(run.index), packedFont).catch((error) => [error.message]);
      const seconds = ((Date.now() - t0) / 1000).toFixed(1);
      if (problems.length) {
        failed++;
        console.log(`FAIL ${run.name} (${seconds} s)\n  ${problems.join("\n  ")}`);
      } else {
        console.log(`ok   ${run.name} (${seconds} s)`);
      }
    }
  };
  await Promise.all(Array.from({ length: Parallel }, worker));
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  console.log(`${runs.length - failed} of ${runs.length} runs passed in ${seconds} s`);
  return failed === 0 ? 0 : 1;
}

if (process.argv[4] === "--child") {
  AnswerParent((packedFont) => Child(process.argv[5], packedFont));
} else {
  RunMain(Main);
}
