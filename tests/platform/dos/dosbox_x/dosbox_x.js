// One DOS session on DOSBox-X (the WebAssembly build of the `emulators`
// package, headless on Node's main thread): a generated configuration, the
// program and its set-up commands in a batch file, keys typed once the
// screen shows that the program waits, and what is left afterwards (the
// screen, standard output, exit code, environment, files) read back.
//
// A process holds one session and ends with it: a second emulator in the
// same process, or one that runs on after its exit() (the call returns, but
// the emulator's callbacks then fault), brings the process down. A session
// is therefore only paused here, and its process exits once it reported.
"use strict";

const fs = require("fs");
const path = require("path");
const { LearnFont, DecodeScreen } = require("./screen.js");

let packageFolder;
try {
  packageFolder = path.join(path.dirname(require.resolve("emulators")), "/");
} catch {
  throw new Error(`the emulators package is missing: run 'npm ci' in ${__dirname} (tools/setup.sh does)`);
}
require("emulators");
const dos = global.emulators;
dos.pathPrefix = packageFolder;

// GLFW key codes, as simulateKeyPress takes them. A letter key types the
// lower-case letter (no Shift), so only those are named.
const KeyCodes = { Enter: 257, Esc: 256, Backspace: 259, Tab: 258, Up: 265, Down: 264, Left: 263, Right: 262 };
function KeyCode(key) {
  if (KeyCodes[key] !== undefined) return KeyCodes[key];
  if (/^[a-z0-9 .]$/.test(key)) return key.toUpperCase().charCodeAt(0);
  throw new Error(`no key code for '${key}'`);
}

// `start`: the command that the configuration's start-up runs in C:\.
function Configuration(cpu, disk, start = "call RUN.BAT") {
  const size = disk ? `512,${disk.sectors},${disk.heads},${disk.cylinders}` : "";
  const mountDisk = disk ? `imgmount 2 HDD.IMG -t hdd -fs none -size ${size}\n` : "";
  return `[sdl]
autolock=false
[dosbox]
machine=svga_s3
memsize=16
[cpu]
core=normal
cputype=${cpu}
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c .
c:
${mountDisk}${start}
`;
}

// The exit code through IF ERRORLEVEL (the shell leaves %ERRORLEVEL% empty):
// the last value it reaches or passes is the code. FOR takes 32 values a line.
function ErrorLevelLines() {
  const lines = [];
  for (let first = 0; first < 256; first += 32) {
    const values = Array.from({ length: 32 }, (_, i) => first + i).join(" ");
    lines.push(`for %%a in (${values}) do if errorlevel %%a set EL=%%a`);
  }
  return lines;
}

// SET's output as an ordered list of [name, value].
function ParseEnvironment(text) {
  return text
    .split(/\r?\n/)
    .filter((line) => line.includes("="))
    .map((line) => [line.slice(0, line.indexOf("=")), line.slice(line.indexOf("=") + 1)]);
}

// What the program wrote, from the console events between the markers.
function ProgramOutput(text) {
  const start = text.indexOf(ProgramStarts + "\r\n");
  const end = text.indexOf(ProgramEnded + "\r\n");
  if (start < 0 || end < start) return null;
  return Buffer.from(text.slice(start + ProgramStarts.length + 2, end), "latin1");
}

const Delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const ProgramStarts = "#program-starts#";
const ProgramEnded = "#program-ended#";
const BatchEnded = "#batch-ended#";

// Runs `command` (a program with its arguments) after `setup` (shell
// commands), with `files` in C:\ and `disk` ({cylinders, heads, sectors,
// image}) as drive 80h. `steps`: each waits until its `differences(screen)`
// is empty, keeps that screen and types its `keys`. With `leaveWaiting` the
// session ends after the last step; otherwise once the batch file is
// through (`afterwards`: commands after the program and SET), and the result
// holds the last screen, the program's output, its exit code, SET's entries
// before and after, the image and the files named in `readBack`. Rejects,
// with the last screen, when a step or the end does not come within
// `timeoutMs`.
async function RunSession(options) {
  const { font, cpu = "auto", disk = null, setup = [], command, steps = [], files = {} } = options;
  // Generous: on a loaded machine the emulator runs several times slower, and a
  // hang is a hang whatever the limit.
  const timeoutMs = options.timeoutMs || 60000;
  // The shell mirrors every write of a program or a command to the console
  // events, also one into a file or NUL: markers written to NUL delimit the
  // program's own output there without touching the screen. The program's
  // output is not redirected: DOSBox-X then now and then faults in closing
  // the program's files as it ends (DOS_Terminate, DOS_CloseFile).
  const batch = [
    "@echo off",
    ...setup,
    "set > ENV0.TXT",
    `echo ${ProgramStarts}> NUL`,
    command,
    ...ErrorLevelLines(),
    `echo ${ProgramEnded}> NUL`,
    "set > ENV.TXT",
    ...(options.afterwards || []),
    `echo ${BatchEnded}> NUL`,
    // Holds the session with the program's last screen untouched until it is read.
    "HOLD",
  ];
  const entries = [{ path: "RUN.BAT", contents: new Uint8Array(Buffer.from(batch.join("\r\n") + "\r\n")) }];
  // Fresh copies: a small Buffer is a view into a shared pool.
  for (const [name, bytes] of Object.entries(files)) entries.push({ path: name, contents: new Uint8Array(bytes) });
  if (disk) entries.push({ path: "HDD.IMG", contents: new Uint8Array(disk.image) });
  entries.push({ dosboxConf: Configuration(cpu, disk), jsdosConf: { version: "8" } });

  const ci = await dos.dosboxXNode(entries);

  let frame = null;
  let consoleText = "";
  ci.events().onFrame((rgb) => {
    if (rgb) frame = rgb;
  });
  ci.events().onStdout((text) => {
    consoleText += text;
  });
  const deadline = Date.now() + timeoutMs;
  const screen = () => (font ? DecodeScreen(font, frame) : null);
  const fail = (what) => {
    const shown = screen();
    const error = new Error(
      `${what} (within ${timeoutMs} ms)\nthe last screen:\n${shown ? shown.toString() : "(no frame)"}`,
    );
    error.console = consoleText;
    return error;
  };
  // The package reads a name once per session (a second read, also after a
  // missing file, is refused): each file is read once, when the tree has it.
  const readFile = async (name) => {
    const tree = await ci.fsTree();
    const there = (tree.nodes || []).some((node) => node.name.toUpperCase() === name.toUpperCase());
    return there ? Buffer.from(await ci.fsReadFile(name)) : null;
  };

  try {
    const screens = [];
    for (const step of steps) {
      for (let differences = ["no frame yet"]; ; ) {
        const shown = screen();
        if (shown) differences = step.differences(shown);
        if (differences.length === 0) {
          screens.push(shown);
          break;
        }
        if (Date.now() > deadline) {
          throw fail(`the screen never showed ${step.what}; it differs at\n  ${differences.join("\n  ")}\n`);
        }
        await Delay(50);
      }
      // The program may still be a few instructions short of reading the key.
      await Delay(150);
      for (const key of step.keys) {
        ci.simulateKeyPress(KeyCode(key));
        await Delay(60);
      }
    }
    if (options.leaveWaiting) return { screens, console: consoleText };
    while (!consoleText.includes(BatchEnded + "\r\n")) {
      if (Date.now() > deadline) throw fail("the program did not end");
      await Delay(50);
    }
    // The frame of the last change may still be on its way: the screen
    // counts once it has held for 200 ms.
    let last = screen();
    // (Without a font there is no screen to wait for.)
    for (let held = 0; font && held < 200 && Date.now() < deadline; ) {
      await Delay(50);
      const now = screen();
      held = now && last && now.Same(last) ? held + 50 : 0;
      last = now;
    }
    const after = ParseEnvironment(String(await readFile("ENV.TXT")));
    const level = after.find(([name]) => name === "EL");
    const result = {
      screens,
      screen: last,
      stdout: ProgramOutput(consoleText),
      exitCode: level ? Number(level[1]) : null,
      environmentBefore: ParseEnvironment(String(await readFile("ENV0.TXT"))),
      environment: after.filter(([name]) => name !== "EL"),
      console: consoleText,
      files: {},
    };
    if (disk) result.disk = await readFile("HDD.IMG");
    for (const name of options.readBack || []) result.files[name] = await readFile(name);
    return result;
  } finally {
    ci.pause();
  }
}

// The font and palette, from GLYPHS.COM's screen.
async function CaptureFont(glyphsProgram, timeoutMs = 60000) {
  const ci = await dos.dosboxXNode([
    { path: "GLYPHS.COM", contents: new Uint8Array(glyphsProgram) },
    { dosboxConf: Configuration("auto", null, "GLYPHS"), jsdosConf: { version: "8" } },
  ]);
  let frame = null;
  ci.events().onFrame((rgb) => {
    if (rgb) frame = rgb;
  });
  const deadline = Date.now() + timeoutMs;
  try {
    for (;;) {
      if (frame) {
        try {
          return LearnFont(frame);
        } catch (error) {
          if (Date.now() > deadline) throw error;
        }
      }
      if (Date.now() > deadline) throw new Error("GLYPHS.COM showed no screen");
      await Delay(50);
    }
  } finally {
    ci.pause();
  }
}

module.exports = { RunSession, CaptureFont, ParseEnvironment };
