# shellcheck shell=bash
# fail MESSAGE...: the tool did not do its job. Says why on stderr, after the
# tool's name, and ends it with status 1.
#   . "$(dirname "$0")/lib/fail.sh"
fail() {
  echo "$0: $*" >&2
  exit 1
}
