# Sourced by the shell checks right after their `set -euo pipefail`: a
# command that fails where `set -e` would end the script without a word (a
# pipeline one of whose parts failed or died of a signal, a command
# substitution, a function's command) is first named on standard error with
# its file, line and the status of each part of its pipeline (above 128: the
# part died of signal status - 128, 141 being SIGPIPE).
set -o errtrace
failure_reason() {
    printf '%s: line %s: %s failed (status %s)\n' "$1" "$2" "$3" "$4" >&2
}
trap 'failure_reason "${BASH_SOURCE[0]:-$0}" "$LINENO" "$BASH_COMMAND" "${PIPESTATUS[*]}"' ERR
