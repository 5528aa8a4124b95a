#!/usr/bin/env bash
# Checks the completion script in a real bash: option names, and zone names
# after -timezones, also after a comma and in the -timezones=... form, all
# with a broken configuration file in HOME.
#   bash_completion_test.sh COMPLETION_SCRIPT DIR_WITH_HOX
set -u
source "$1"
PATH="$2:$PATH"

source "$(dirname "$0")/broken_config.sh"
HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT
broken_config "$HOME" "$2"

failures=0
# complete WORDS... -> the sorted candidates for the last word
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _hox
  printf '%s\n' ${COMPREPLY[@]+"${COMPREPLY[@]}"} | LC_ALL=C sort | paste -sd ' ' -
}
expect() {
  local want=$1
  shift
  local got
  got=$(complete_words "$@")
  if [[ $got != "$want" ]]; then
    printf 'FAIL: %s\n  want: %s\n  got:  %s\n' "$*" "$want" "$got"
    failures=$((failures + 1))
  fi
}

expect "-list-supported-timezones -localtime" hox -l
expect "--date" hox --da
expect "-timezones" hox -date 2024-01-01 -time
expect "Europe/Berlin" hox -timezones Europe/Berl
expect "Asia/Tokyo Asia/Tomsk" hox -timezones Asia/To
expect "America/New_York,Asia/Tokyo America/New_York,Asia/Tomsk" hox -timezones America/New_York,Asia/To
expect "Europe/Kiev Europe/Kirov" hox --timezones Europe/Ki
expect "Europe/Kiev Europe/Kirov" hox -timezones = Europe/Ki
expect "UTC,Europe/Kyiv" hox -timezones = UTC,Europe/Ky
expect "-timezones=UTC,Zulu" "hox" "-timezones=UTC,Zu"
expect "" hox -date 2024
expect "" hox -timezones Mars/

if ((failures > 0)); then
  echo "$failures completion case(s) failed"
  exit 1
fi
echo "all completion cases passed"
