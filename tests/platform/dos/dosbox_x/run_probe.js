#!/usr/bin/env node
// Runs the processor probe (BUILD_DIR/cpu_guard/probe.exe, from
// tests/sim/emulator/cpu_guard/fixtures/probe.asm) on DOSBox-X at cputype 8086, 80186, 286
// and auto, and holds each line it prints to tests/sim/emulator/cpu_guard/probe_rows.txt:
// the column of that processor (what pcsim --cpu prints), or what the
// table's section "dosbox-x" says DOSBox-X prints instead, and why.
//   node run_probe.js BUILD_DIR
// Prints each cputype's lines beside pcsim's; the exit status is 1 when a
// line differs or a run failed.
"use strict";

const fs = require("fs");
const path = require("path");
const { RunInChild, RunMain } = require("./child_run.js");

const [buildDir, mode, task] = process.argv.slice(2);
if (!buildDir) {
  console.error("usage: run_probe.js BUILD_DIR");
  process.exit(2);
}
const probe = path.join(buildDir, "cpu_guard", "probe.exe");
const tablePath = path.join(__dirname, "..", "..", "..", "sim", "emulator", "cpu_guard", "probe_rows.txt");

// The cputypes, each with the processor whose column it is held to.
const CpuTypes = [
  { cputype: "8086", processor: "8086" },
  { cputype: "80186", processor: "186" },
  { cputype: "286", processor: "286" },
  { cputype: "auto", processor: "386" },
];

function ReadTable() {
  const table = { processors: null, rows: [], dosbox: new Map() };
  let section = "pcsim";
  let header = null;
  for (const line of fs.readFileSync(tablePath, "latin1").split("\n")) {
    if (line === "" || line.startsWith("#")) continue;
    if (line.startsWith("[")) {
      section = line;
      header = null;
      continue;
    }
    const fields = line.split("\t");
    if (!header) {
      header = fields;
      if (section === "pcsim") table.processors = fields.slice(1);
      continue;
    }
    if (section === "pcsim") {
      table.rows.push(fields);
    } else if (section === "[dosbox-x]") {
      const [cputype, text, result, why] = fields;
      table.dosbox.set(`${cputype}\t${text}`, { result, why });
    }
  }
  if (!table.processors || table.rows.length === 0) throw new Error(`${tablePath} holds no table`);
  return table;
}

// A child runs one session (a process holds one, see dosbox_x.js).
async function Child(index) {
  const { RunSession } = require("./dosbox_x.js");
  const { cputype } = CpuTypes[index];
  const result = await RunSession({ cpu: cputype, command: "PROBE", files: { "PROBE.EXE": fs.readFileSync(probe) } });
  return { stdout: result.stdout === null ? null : result.stdout.toString("latin1"), exitCode: result.exitCode };
}

// A report either way: a child that ended without one is this row's error.
const RunChild = (index) =>
  RunInChild(__filename, [buildDir, "--child", String(index)], undefined, 150000).catch((error) => ({
    error: error.message,
  }));

async function Main() {
  if (!fs.existsSync(probe)) throw new Error(`${probe} is missing: build the fixtures (cmake --build ${buildDir})`);
  const table = ReadTable();
  const reports = await Promise.all(CpuTypes.map((_, index) => RunChild(index)));
  let failed = 0;
  CpuTypes.forEach(({ cputype, processor }, index) => {
    const report = reports[index];
    const column = table.processors.indexOf(processor);
    console.log(`cputype=${cputype} (pcsim --cpu ${processor}):`);
    if (column < 0) {
      failed++;
      return console.log(`  FAIL the table has no column ${processor}`);
    }
    if (report.error || report.stdout === null) {
      failed++;
      return console.log(`  FAIL ${report.error || "the probe's output was not found"}`);
    }
    if (report.exitCode !== 0) {
      failed++;
      console.log(`  FAIL exit code ${report.exitCode}, expected 0`);
    }
    const printed = new Map();
    for (const line of report.stdout.split("\r\n")) {
      const colon = line.indexOf(": ");
      if (colon >= 0) printed.set(line.slice(0, colon), line.slice(colon + 2));
    }
    for (const row of table.rows) {
      const text = row[0];
      const pcsim = row[1 + column];
      const instead = table.dosbox.get(`${cputype}\t${text}`);
      const expected = instead ? instead.result : pcsim;
      const got = printed.has(text) ? printed.get(text) : "(no line)";
      const note = instead ? `   pcsim: ${pcsim} (DOSBox-X: ${instead.why})` : "";
      const ok = got === expected;
      if (!ok) failed++;
      console.log(`  ${ok ? "ok  " : "FAIL"} ${text}: ${got}${ok ? note : `, expected ${expected}${note}`}`);
    }
    if (printed.size !== table.rows.length) {
      failed++;
      console.log(`  FAIL the probe printed ${printed.size} lines, the table has ${table.rows.length}`);
    }
  });
  console.log(failed ? `${failed} problems` : "every line as the table has it");
  return failed ? 1 : 0;
}

if (mode === "--child") {
  Child(Number(task)).then(
    (report) => process.send(report, () => process.exit(0)),
    (error) => process.send({ error: error.message + (error.console ? `\nconsole:\n${error.console.slice(-2000)}` : "") }, () => process.exit(0)),
  );
} else {
  RunMain(Main);
}
