#!/usr/bin/env bash
# Checks the zsh completion in a real zsh, on a terminal that tmux keeps, as
# a user sees it: TAB pressed after a partial command line, the line and the
# list below it read off the screen. Option names, zone names after
# -timezones (also after a comma and in the -timezones=... form, and with a
# broken configuration file in HOME), file names after -config-file and
# -localtime, nothing after -date.
#   zsh_completion_test.sh DIR_WITH_HOX [COMPLETION_DIR]
# With COMPLETION_DIR, zsh looks there first for _hox. Without it, a login
# zsh must find an installed one by itself: its .zshrc only runs compinit,
# as every zsh that completes does.
set -euo pipefail
hoxdir=$(cd "$1" && pwd)
compdir=${2:+$(cd "$2" && pwd)}
source "$(dirname "$0")/needs.sh"
needs zsh "test its completion"
needs tmux "test the zsh completion on a terminal"
tmp=$(mktemp -d)
tmux=(tmux -S "$tmp/tmux" -f /dev/null)
trap '"${tmux[@]}" kill-server 2>/dev/null || true; rm -rf "$tmp"' EXIT

# The zone names the program gives, and files for -config-file to find.
zones=$(PATH="$hoxdir:$PATH" hox -list-supported-timezones)
grep -qx Europe/Berlin <<<"$zones" || { echo "hox in $hoxdir lists no Europe/Berlin"; exit 1; }
mkdir -p "$tmp/work/conf"
touch "$tmp/work/conf/hox.json" "$tmp/work/conf/hox-work.json" "$tmp/work/conf/other.json"
source "$(dirname "$0")/broken_config.sh"
broken_config "$tmp" "$hoxdir"

prompt='hox-test> '
{
  if [ -n "$compdir" ]; then
    printf 'fpath=(%q $fpath)\n' "$compdir"
    # A checkout may be group-writable: no questions about it.
    echo 'autoload -Uz compinit && compinit -u'
  else
    echo 'autoload -Uz compinit && compinit'
  fi
  echo 'bindkey -e'
  echo "PS1='$prompt'"
  # ^X^T sets the terminal's title to done-N, N counting up: once tmux has
  # that title, zsh has handled every key before it, and tmux has read what
  # zsh wrote meanwhile.
  echo 'integer hox_test_n'
  echo 'hox-test-done() { print -n "\e]2;done-$((++hox_test_n))\a" >$TTY; }'
  echo 'zle -N hox-test-done && bindkey "^X^T" hox-test-done'
} >"$tmp/.zshrc"
# By its full path: zsh may live outside the PATH it runs with.
zsh=("$(command -v zsh)" -i)
[ -n "$compdir" ] || zsh+=(-l)
"${tmux[@]}" new-session -d -x 160 -y 50 -c "$tmp/work" \
  env -i HOME="$tmp" ZDOTDIR="$tmp" TERM=screen PATH="$hoxdir:/usr/bin:/bin" "${zsh[@]}"

# The screen, without the spaces at the ends of its lines and the empty lines.
screen() { "${tmux[@]}" capture-pane -p | sed 's/ *$//; /^$/d'; }
trim() { sed 's/ *$//' <<<"$1"; }
# handled KEYS...: sends the keys, then ^X^T, and waits until zsh has handled them.
done_n=0
handled() {
  local i
  "${tmux[@]}" send-keys "$@" C-x C-t
  done_n=$((done_n + 1))
  for ((i = 0; i < 500; i++)); do
    [ "$("${tmux[@]}" display -p '#{pane_title}')" != "done-$done_n" ] || return 0
    sleep 0.02
  done
  echo "zsh did not handle the keys $*:"
  screen
  exit 1
}

for ((i = 0; i < 300; i++)); do
  [ "$(screen)" != "${prompt% }" ] || break
  sleep 0.1
done
[ "$(screen)" = "${prompt% }" ] || { echo "zsh shows no prompt:"; screen; exit 1; }

failures=0
# expect LINE WANT_LINE [WANT...]: after LINE and TAB, the line reads
# WANT_LINE and the list below it holds WANT... (in any order), or nothing.
# A listed option's description is left out.
expect() {
  local line=$1 want_line want got_line got shown
  want_line=$(trim "$prompt$2")
  shift 2
  want=$(printf '%s\n' "$@" | sed '/^$/d' | LC_ALL=C sort | paste -sd' ' -)
  # A fresh line on a clear screen.
  handled C-u C-l
  "${tmux[@]}" send-keys -l -- "$line"
  handled Tab
  # What tmux shows now is final, unless zsh put off its display for the
  # next key: a second look then.
  for _ in 1 2; do
    shown=$(screen)
    got_line=$(head -n1 <<<"$shown")
    got=$(tail -n +2 <<<"$shown" | sed 's/ -- .*//' | tr -s ' ' '\n' | sed '/^$/d' |
      LC_ALL=C sort | paste -sd' ' -)
    [ "$got_line" != "$want_line" ] || [ "$got" != "$want" ] || return 0
    sleep 0.2
  done
  printf 'FAIL: %s<TAB>\n  want: %s\n        %s\n  got:  %s\n        %s\n' "$line" \
    "$want_line" "$want" "$got_line" "$got"
  failures=$((failures + 1))
}

options=(-config-file -date -help -include-local-timezone -list-supported-timezones -localtime -timezones)
expect "hox -" "hox -" "${options[@]}"
expect "hox --" "hox --" "${options[@]/#/-}"
expect "hox -l" "hox -l" -list-supported-timezones -localtime
expect "hox --da" "hox --date="
expect "hox -date 2024-01-01 -include-local-timezone=false -ti" \
  "hox -date 2024-01-01 -include-local-timezone=false -timezones="
expect "hox -timezones Europe/Be" "hox -timezones Europe/Be" $(grep '^Europe/Be' <<<"$zones")
expect "hox -timezones Europe/Berl" "hox -timezones Europe/Berlin,"
expect "hox -timezones Europe/Berlin,Asia/To" "hox -timezones Europe/Berlin,Asia/To" \
  $(grep '^Asia/To' <<<"$zones")
expect "hox -timezones=Europe/Berlin,Asia/To" "hox -timezones=Europe/Berlin,Asia/To" \
  $(grep '^Asia/To' <<<"$zones")
expect "hox --timezones=UTC,Europe/Ki" "hox --timezones=UTC,Europe/Ki" $(grep '^Europe/Ki' <<<"$zones")
expect "hox -config-file conf/" "hox -config-file conf/" hox.json hox-work.json other.json
expect "hox -localtime=conf/o" "hox -localtime=conf/other.json"
expect "hox -date " "hox -date "
expect "hox -timezones Mars/" "hox -timezones Mars/"
expect "hox -- -" "hox -- -"

if ((failures > 0)); then
  echo "$failures zsh completion case(s) failed"
  exit 1
fi
echo "all zsh completion cases passed"
