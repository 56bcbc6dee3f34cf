// The runs on DOSBox-X, one row each. Every row runs at each cputype of
// `CpuTypes` (the executables are 8086 code): `auto` (a 486), 286, 80186 and
// 8086. A row's `at` may say otherwise for one: `Refuses` expects the
// start-up's processor message, exit code 1 and nothing touched; a text says
// why the row cannot run there, and the run is listed as skipped. At `auto`
// alone the last screen is also read back by SCRDUMP.EXE, which is 386 code
// (the g++ cross-check build's) and cannot run at the others.
//
// A screen is named by the pcsim keys that bring the same executable to it
// on the simulated PC (`pcsim --keys ... run X.EXE`, which stops where the
// keys run out): the real DOS must show what the model shows. The first
// screen of a program is reached in pcsim by a key the program ignores
// there (a wrong drive key, Backspace in an empty entry), since pcsim needs
// at least one key.
"use strict";

const Refuses = "refuses";
const CpuTypes = ["auto", "286", "80186", "8086"];

const ProcessorMessage = "This program needs an 80386 or later processor.\r\n";

const Usage =
  "\r\nUsage:  TRAILMOD  +newpath\r\n" +
  "            to Add newpath to the current path setting\r\n" +
  "        TRAILMOD  -oldpath\r\n" +
  "            to Remove oldpath from the current path setting\r\n\r\n" +
  "    Where newpath & oldpath must be valid paths.\r\n\r\n";

// A directory name of `length` characters. "PATH " and the list must fit
// the 78 characters of the interpreter's command line: 73 for the list.
const Directory = (length) => "C:\\" + "A".repeat(length - 3);

// TRAILMOD. `path`: the PATH set before ("": none); `pathAfter`: the
// shell's PATH afterwards (undefined: as before; null: empty or absent).
const Trailmod = [
  { name: "add", path: "C:\\DOS", args: "+C:\\UTIL", stdout: "PATH C:\\DOS;C:\\UTIL\r\n", exitCode: 0,
    pathAfter: "C:\\DOS;C:\\UTIL" },
  { name: "remove, upper-cased", path: "C:\\DOS;C:\\UTIL;C:\\BIN", args: "-c:\\util",
    stdout: "PATH C:\\DOS;C:\\BIN\r\n", exitCode: 0, pathAfter: "C:\\DOS;C:\\BIN" },
  { name: "remove the last", path: "C:\\UTIL", args: "-C:\\UTIL", stdout: "PATH ;\r\n", exitCode: 0,
    pathAfter: null },
  { name: "usage", path: "C:\\DOS", args: "", stdout: Usage, exitCode: 1 },
  { name: "add with no path set", path: "", args: "+C:\\UTIL", stdout: "PATH C:\\UTIL\r\n", exitCode: 0,
    pathAfter: "C:\\UTIL" },
  { name: "remove with no path set", path: "", args: "-C:\\UTIL", stdout: "No path is set ...\r\n", exitCode: 0 },
  // This shell keeps a PATH's case as set: a lower-case element stays.
  { name: "remove leaves a lower-case element", path: "c:\\dos;C:\\UTIL", args: "-c:\\dos",
    stdout: "PATH c:\\dos;C:\\UTIL\r\n", exitCode: 0, pathAfter: "c:\\dos;C:\\UTIL" },
  { name: "refused '='", path: "C:\\DOS", args: "+C:\\A=B", stdout: "Invalid character in path ...\r\n",
    exitCode: 1 },
  { name: "refused ','", path: "C:\\DOS", args: "+C:\\A,B", stdout: "Invalid character in path ...\r\n",
    exitCode: 1 },
  { name: "the longest list", path: Directory(65), args: "+C:\\UTIL",
    stdout: `PATH ${Directory(65)};C:\\UTIL\r\n`, exitCode: 0, pathAfter: `${Directory(65)};C:\\UTIL` },
  { name: "path too long", path: Directory(66), args: "+C:\\UTIL", stdout: "Path too long ...\r\n",
    exitCode: 1 },
];

// The drive's geometry for PHYSFMT's runs: 80h is this image.
const Disk = { cylinders: 306, heads: 4, sectors: 17 };

// PHYSFMT on the console. DOSBox-X's BIOS fails every seek (0Ch): pcsim is
// told the same. `row19`: the bar's text at the end.
const Physfmt = [
  { name: "E leaves at the drive prompt", steps: [{ shows: ["7"], keys: ["e"] }], ends: ["e"], exitCode: 0 },
  { name: "a wrong key redraws the prompt",
    steps: [{ shows: ["7"], keys: ["7"] }, { shows: ["7", "7"], keys: ["e"] }], ends: ["7", "7", "e"],
    exitCode: 0 },
  { name: "drive 1 confirmed, the seek fails",
    steps: [{ shows: ["7"], keys: ["1"] }, { shows: ["1"], keys: ["Enter"] }], ends: ["1", "Enter"],
    pcsim: ["--fail", "0C"], row19: "FAILED INITIALIZATION", exitCode: 0 },
  // DOSBox-X's BIOS answers a recalibration (11h) of the drive it lacks with
  // success, so the seek is what fails there, as on a second disk.
  { name: "drive 2 with one disk",
    steps: [{ shows: ["7"], keys: ["2"] }, { shows: ["2"], keys: ["Enter"] }], ends: ["2", "Enter"],
    pcsim: ["--drives", "2", "--fail", "0C"], row19: "FAILED INITIALIZATION", exitCode: 0 },
];

// The form demonstration: its first screen, then a number entered in the
// integer field and shown. Row 3 shows the clock, which runs on. The run is
// left waiting at the next field.
const Forms = [
  { name: "first screen and a number",
    steps: [{ shows: ["Backspace"], keys: ["Enter", "8", "Enter"] }, { shows: ["Enter", "8", "Enter"], keys: [] }],
    ends: null, ignoreRows: [3] },
];

module.exports = { Refuses, CpuTypes, ProcessorMessage, Disk, Trailmod, Physfmt, Forms };
