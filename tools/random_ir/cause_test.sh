#!/usr/bin/env bash
# The tally's reading of ir86's messages: each line of cause_cases.txt
# through random_ir --cause. Fails naming every message read otherwise.
# Usage: cause_test.sh RANDOM_IR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
generator=${1:?usage: cause_test.sh RANDOM_IR}
[ -x "$generator" ] || { echo "cause_test.sh: $generator is not built" >&2; exit 2; }
cases=$here/cause_cases.txt
messages=$(grep -v '^#' "$cases" | awk -F'\t=>\t' '{print $1}')
expected=$(grep -v '^#' "$cases" | awk -F'\t=>\t' '{print $2}')
if ! got=$("$generator" --cause <<<"$messages"); then
    echo "cause_test.sh: random_ir --cause failed" >&2
    exit 1
fi
if [ "$(wc -l <<<"$got")" -ne "$(wc -l <<<"$expected")" ]; then
    echo "cause_test.sh: $(wc -l <<<"$expected") messages, but $(wc -l <<<"$got") causes came back" >&2
    exit 1
fi
wrong=$(paste -d '\n' <(echo "$messages") <(echo "$expected") <(echo "$got") |
        awk 'NR % 3 == 1 {m = $0} NR % 3 == 2 {e = $0}
             NR % 3 == 0 && $0 != e {printf "  %s\n    expected: %s\n    read as:  %s\n", m, e, $0}')
if [ -n "$wrong" ]; then
    echo "cause_test.sh: messages read as another cause:" >&2
    echo "$wrong" >&2
    exit 1
fi
echo "every message of cause_cases.txt is read as its cause"
