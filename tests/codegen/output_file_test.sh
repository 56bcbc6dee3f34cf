#!/usr/bin/env bash
# What ir86 leaves at its -o path: a refused module keeps whatever was there
# (a regular file's old text, a FIFO), a translation replaces a regular file
# whole with the mode a new file gets and no temporary left beside it, and a
# FIFO named as the output receives the text and stays a FIFO.
# Usage: output_file_test.sh IR86
set -uo pipefail
ir86=${1:?usage: output_file_test.sh IR86}
work=$(mktemp -d)
reader=""
cleanup() {
    [ -z "$reader" ] || kill "$reader" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
status=0
fail() {
    echo "$*"
    status=1
}

layout='target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"'
printf '%s\ndefine i16 @one() {\n  ret i16 1\n}\n' "$layout" >"$work/good.ll"
printf '%s\ndefine double @wide(double %%a) {\n  ret double %%a\n}\n' "$layout" >"$work/refused.ll"
if ! "$ir86" "$work/good.ll" >"$work/expected.asm" 2>"$work/error"; then
    echo "ir86 does not translate the module the cases rely on: $(cat "$work/error")"
    exit 1
fi
if "$ir86" "$work/refused.ll" >/dev/null 2>"$work/error"; then
    echo "ir86 translated the module that must be refused (a double), so nothing here is shown"
    exit 1
fi

# Names in the folder besides the given ones: a temporary left behind.
Strays() {
    (cd "$work/out" && ls -A) | grep -vxF -f <(printf '%s\n' "$@")
}

# A refused run keeps a regular file's old text.
mkdir "$work/out"
echo "old text" >"$work/out/kept.asm"
if "$ir86" "$work/refused.ll" -o "$work/out/kept.asm" 2>"$work/error"; then
    fail "ir86 succeeded on the refused module with an existing output"
fi
if [ "$(cat "$work/out/kept.asm" 2>&1)" != "old text" ]; then
    fail "a refused run changed or removed the existing output: $(cat "$work/out/kept.asm" 2>&1)"
fi
stray=$(Strays kept.asm)
[ -z "$stray" ] || fail "a refused run left files beside its output: $stray"

# A refused run keeps a FIFO, and writes nothing into it.
mkfifo "$work/out/pipe.asm"
if "$ir86" "$work/refused.ll" -o "$work/out/pipe.asm" 2>"$work/error"; then
    fail "ir86 succeeded on the refused module with a FIFO as its output"
fi
[ -p "$work/out/pipe.asm" ] || fail "a refused run removed or replaced the FIFO it was to write"
stray=$(Strays kept.asm pipe.asm)
[ -z "$stray" ] || fail "a refused run left files beside its FIFO: $stray"

# A translation into the FIFO reaches its reader; the FIFO stays.
cat "$work/out/pipe.asm" >"$work/received.asm" &
reader=$!
if ! "$ir86" "$work/good.ll" -o "$work/out/pipe.asm" 2>"$work/error"; then
    fail "ir86 could not write its translation into a FIFO: $(cat "$work/error")"
fi
if [ -p "$work/out/pipe.asm" ]; then
    # A writer that opens and closes the FIFO ends a reader that got nothing
    # (opened read-write, which does not wait for a reader).
    exec 5<>"$work/out/pipe.asm"
    exec 5>&-
    wait "$reader"
    reader=""
    cmp -s "$work/expected.asm" "$work/received.asm" ||
        fail "the FIFO's reader did not get the translation ($(wc -c <"$work/received.asm") bytes)"
else
    fail "a translation into a FIFO removed or replaced it"
fi
stray=$(Strays kept.asm pipe.asm)
[ -z "$stray" ] || fail "a translation into a FIFO left files beside it: $stray"

# A translation replaces a regular file whole, readable as a new file is.
(
    umask 022
    "$ir86" "$work/good.ll" -o "$work/out/kept.asm" 2>"$work/error"
) || fail "ir86 could not replace an existing output: $(cat "$work/error")"
cmp -s "$work/expected.asm" "$work/out/kept.asm" ||
    fail "the replaced output is not the translation: $(head -c 200 "$work/out/kept.asm")"
mode=$(stat -c %a "$work/out/kept.asm")
[ "$mode" = 644 ] || fail "the output has mode $mode, not the 644 a new file gets under umask 022"
stray=$(Strays kept.asm pipe.asm)
[ -z "$stray" ] || fail "a translation left files beside its output: $stray"

# An output that cannot be written is an error that says so.
if "$ir86" "$work/good.ll" -o "$work/out/missing/x.asm" 2>"$work/error"; then
    fail "ir86 reported success writing into a folder that does not exist"
elif ! grep -q "cannot write" "$work/error"; then
    fail "ir86 failed to write its output without saying so: $(cat "$work/error")"
fi
exit $status
