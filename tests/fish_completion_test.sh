#!/usr/bin/env bash
# Checks the fish completion in a real fish, asked as the pager asks it
# (`complete -C`): option names, zone names after -timezones (also after a
# comma and in the -timezones=... form, and with a broken configuration file
# in HOME), file names after -config-file and -localtime, nothing after -date.
#   fish_completion_test.sh DIR_WITH_HOX [COMPLETION_DIR]
# With COMPLETION_DIR, fish looks there first for hox.fish. Without it, a
# login fish with no configuration must find an installed one by itself.
set -euo pipefail
hoxdir=$(cd "$1" && pwd)
compdir=${2:+$(cd "$2" && pwd)}
source "$(dirname "$0")/needs.sh"
needs fish "test its completion"
# fish run by qemu-user (a foreign root) hangs in any completion, stopped by
# its own "called off of main thread" check; it is fish, not hox, that fails.
if command -v timeout >/dev/null; then
  status=0
  timeout 30 fish -c 'complete -C "ls --ver"' >/dev/null 2>&1 || status=$?
  if [ "$status" -eq 124 ]; then
    echo "fish does not finish completing even ls --ver here, as under emulation; nothing to test"
    exit 77
  fi
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

zones=$(PATH="$hoxdir:$PATH" hox -list-supported-timezones)
grep -qx Europe/Berlin <<<"$zones" || { echo "hox in $hoxdir lists no Europe/Berlin"; exit 1; }
mkdir -p "$tmp/work/conf"
touch "$tmp/work/conf/hox.json" "$tmp/work/conf/hox-work.json" "$tmp/work/conf/other.json"
source "$(dirname "$0")/broken_config.sh"
broken_config "$tmp" "$hoxdir"

# Every line is completed by one fish, each answer ended by a line "--end".
lines=()
wants=()
# expect LINE [WANT...]: completing LINE offers WANT... (in any order), or
# nothing. A description, after a tab, is left out.
expect() {
  lines+=("$1")
  shift
  wants+=("$(printf '%s\n' "$@" | sed '/^$/d' | LC_ALL=C sort | paste -sd' ' -)")
}

options=(-config-file -date -help -include-local-timezone -list-supported-timezones -localtime -timezones)
expect "hox -" "${options[@]}"
expect "hox --" "${options[@]/#/-}"
expect "hox -l" -list-supported-timezones -localtime
expect "hox --da" --date
expect "hox -date 2024-01-01 -include-local-timezone=false -ti" -timezones
expect "hox -timezones Europe/Be" $(grep '^Europe/Be' <<<"$zones")
expect "hox -timezones Europe/Berlin,Asia/To" $(grep '^Asia/To' <<<"$zones" | sed 's|^|Europe/Berlin,|')
expect "hox -timezones=Europe/Berlin,Asia/To" $(grep '^Asia/To' <<<"$zones" | sed 's|^|-timezones=Europe/Berlin,|')
expect "hox --timezones=UTC,Europe/Ki" $(grep '^Europe/Ki' <<<"$zones" | sed 's|^|--timezones=UTC,|')
expect "hox -config-file conf/" conf/hox.json conf/hox-work.json conf/other.json
expect "hox -localtime=conf/o" -localtime=conf/other.json
expect "hox -date "
expect "hox -timezones Mars/"
expect "hox "
expect "hox -- -"

# By its full path: fish may live outside the PATH it runs with.
fish=("$(command -v fish)")
[ -n "$compdir" ] || fish+=(-l)
answers=$(cd "$tmp/work" && env -i HOME="$tmp" PATH="$hoxdir:/usr/bin:/bin" "${fish[@]}" -c '
  set -q argv[1]; and test -n "$argv[1]"; and set -p fish_complete_path $argv[1]
  for line in $argv[2..-1]
    complete -C $line
    echo --end
  end' "$compdir" "${lines[@]}")

failures=0
for i in "${!lines[@]}"; do
  got=$(awk -v n="$i" '$0 == "--end" { i++; next } i == n' <<<"$answers" | cut -f1 | LC_ALL=C sort |
    paste -sd' ' -)
  if [ "$got" != "${wants[$i]}" ]; then
    printf 'FAIL: %s<TAB>\n  want: %s\n  got:  %s\n' "${lines[$i]}" "${wants[$i]}" "$got"
    failures=$((failures + 1))
  fi
done

if ((failures > 0)); then
  echo "$failures fish completion case(s) failed"
  exit 1
fi
echo "all fish completion cases passed"
