// One emulator session per process (see dosbox_x.js): the drivers run each
// session in a child of their own with this.
"use strict";

const { fork } = require("child_process");

// Forks `script` with `args`, hands it `message` (when given) and resolves
// to the one report the child sends. Rejects with the end of what the child
// printed when it ends without a report, or is killed after `backstopMs` (a
// backstop beyond the session's own time limit, for a child stuck in the
// emulator).
function RunInChild(script, args, message, backstopMs) {
  return new Promise((resolve, reject) => {
    const child = fork(script, args, { stdio: ["ignore", "ignore", "pipe", "ipc"] });
    let stderr = "";
    child.stderr.on("data", (data) => {
      stderr += data;
    });
    let report;
    child.on("message", (received) => {
      report = received;
    });
    if (message !== undefined) child.send(message);
    const timer = setTimeout(() => child.kill("SIGKILL"), backstopMs);
    child.on("exit", (code, signal) => {
      clearTimeout(timer);
      if (report !== undefined) return resolve(report);
      // The emulator's stack traces quote its whole minified source: keep the short lines.
      const shown = stderr.split("\n").filter((line) => line.length < 400).join("\n").slice(-2000);
      reject(new Error(`the run's process ended (${signal || code}) without a result:\n${shown}`));
    });
  });
}

// In a child: the report `work` makes of the parent's one message, sent
// back before the child ends.
function AnswerParent(work) {
  process.once("message", async (message) => {
    const report = await work(message);
    process.send(report, () => process.exit(0));
  });
}

// A driver's own start: Main's status as the exit code, or its error shown
// and 1.
function RunMain(Main) {
  Main().then(
    (status) => process.exit(status),
    (error) => {
      console.error(error.stack || String(error));
      process.exit(1);
    },
  );
}

module.exports = { RunInChild, AnswerParent, RunMain };
