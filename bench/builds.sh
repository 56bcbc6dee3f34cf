# The three builds of a benchmark kernel, for bench_codegen.sh and the
# checksum test (sourced, not run). Each function builds into a folder of
# the caller's, returns 1 with the reason on standard output when it fails,
# and leaves there: the image or executable, and for the 8086 builds
# NAME.sym (symbols.sh's lines) and NAME.own (the kernel's own functions,
# as named in the compiler's assembly output, without the shared output's).
# Environment: IR86, RUN86 (paths), CC (host compiler, default cc).
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bench_top=$(cd "$bench_dir/.." && pwd)

# BenchIr86 KERNEL.c FOLDER [COMPILER-OPTION...]: FOLDER/NAME.com through build86.sh.
BenchIr86() {
    local kernel=$1 out=$2 name
    shift 2
    name=$(basename "$kernel" .c)
    mkdir -p "$out/work" || { echo "cannot make $out"; return 1; }
    if ! CXX86_EXTRA="$*" BUILD86_WORK="$out/work" "$bench_top/tests/codegen/build86.sh" \
            -o "$out/$name.com" --entry main "$kernel" "$bench_dir/output.c" >"$out/build.log" 2>&1; then
        echo "ir86 build failed: $(grep -m1 -E '^ir86: |error' "$out/build.log" || head -n1 "$out/build.log")"
        return 1
    fi
    "$bench_dir/symbols.sh" --nasm "$out/work/top.lst" >"$out/$name.sym" ||
        { echo "no symbols from build86.sh's listing (work/top.lst)"; return 1; }
    sed -n 's/^[$]\{0,1\}\([A-Za-z_][A-Za-z0-9_]*\):.*/\1/p' "$out/work/generated.asm" |
        grep -v '^bench_' >"$out/$name.own"
    return 0
}

# BenchBcc KERNEL.c FOLDER [BCC-OPTION...]: FOLDER/NAME.com through build_bcc.sh.
BenchBcc() {
    local kernel=$1 out=$2 name
    shift 2
    name=$(basename "$kernel" .c)
    "$bench_dir/build_bcc.sh" "$out" "$kernel" "$@" || return 1
    "$bench_dir/symbols.sh" --ld86 "$out/$name.map" >"$out/$name.sym" ||
        { echo "no symbols from ld86's map"; return 1; }
    sed -n 's/^\(_[A-Za-z0-9_]*\):.*/\1/p' "$out/$name.s" | grep -v '^_bench_' >"$out/$name.own"
    return 0
}

# BenchHost KERNEL.c FOLDER: FOLDER/NAME, the host build.
BenchHost() {
    local kernel=$1 out=$2 name
    name=$(basename "$kernel" .c)
    mkdir -p "$out" || { echo "cannot make $out"; return 1; }
    "${CC:-cc}" -O2 -std=c11 -I"$bench_top" -o "$out/$name" "$kernel" "$bench_dir/output.c" \
        >"$out/build.log" 2>&1 || { echo "host build failed: $(head -c 300 "$out/build.log")"; return 1; }
}

# BenchRun IMAGE.com SYMBOLS PROFILE: the image's output on standard output.
BenchRun() {
    "$RUN86" --profile "$3" --symbols "$2" "$1" 2>"$3.err" ||
        { echo "run86 failed ($?): $(head -c 300 "$3.err")"; return 1; }
}
