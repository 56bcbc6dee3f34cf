#!/usr/bin/env bash
# A module of the defined source, or a reduction of one, for lli on the
# host: without the 16-bit layout and triple, with a csmith_putchar that
# writes through the host's putchar and a main that calls random_ir_main.
# (random_ir --defined --host writes the same for a seed's own module.)
# Usage: for_host.sh MODULE.ll >HOST.ll
set -uo pipefail
module=${1:?usage: for_host.sh MODULE.ll}
grep -vE '^(target |declare .*@csmith_putchar\()' "$module" || exit 1
cat <<'IR'
declare i32 @putchar(i32)
define void @csmith_putchar(i8 %c) {
  %w = zext i8 %c to i32
  call i32 @putchar(i32 %w)
  ret void
}
define i32 @main() {
  call i16 @random_ir_main()
  ret i32 0
}
IR
