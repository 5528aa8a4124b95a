#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there: the
# program runs, the man page is well-formed and names the release, the
# completions for bash, zsh and fish register themselves from where each
# shell looks below the prefix, the licences are in place. Where zsh or fish
# is missing, every other check still runs, then the test is skipped (77),
# naming what is missing. The layout:
#   flat    the static build, one folder as its archive holds it: the
#           program, hox.1, hox.bash, _hox, hox.fish and the notices, which
#           name the C library linked in;
#   debian  the Debian package's tree: Debian's copyright file and the
#           changelog, whose newest entry is the release, in the doc folder;
#   tree    any other build's tree: LICENSE and THIRD-PARTY-NOTICES.txt in
#           the doc folder.
# The debian and tree layouts put the man page and the completions in the
# build's folders, relative to the prefix.
#   install_test.sh BUILD_DIR VERSION flat|debian|tree MANDIR BASHDIR ZSHDIR FISHDIR
set -euo pipefail
build=$1
version=$2
layout=$3
case $layout in
  flat | debian | tree) ;;
  *)
    echo "unknown layout $layout: flat, debian or tree"
    exit 1
    ;;
esac
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# What this system lacks to check, said at the end.
missing=()
# passed: the end of the checks, each one that could run having passed.
passed() {
  if [ ${#missing[@]} -gt 0 ]; then
    printf '%s\n' "${missing[@]}"
    exit 77
  fi
  echo "install ok"
  exit 0
}

cmake --install "$build" --prefix "$prefix" >/dev/null

if [ "$layout" = flat ]; then
  hox=$prefix/hox
  man=$prefix/hox.1
  completion=$prefix/hox.bash
  zsh_completion=$prefix/_hox
  fish_completion=$prefix/hox.fish
else
  hox=$prefix/bin/hox
  test -f "$prefix/$4/man1/hox.1.gz"
  man=$prefix/hox.1
  gzip -dc "$prefix/$4/man1/hox.1.gz" >"$man"
  completion=$prefix/$5/hox
  zsh_completion=$prefix/$6/_hox
  fish_completion=$prefix/$7/hox.fish
fi

test -x "$hox"
grep -qx 'Europe/Berlin' <<<"$("$hox" -config-file /nonexistent -list-supported-timezones)"

test -f "$man"
grep -Eqx '\.TH HOX 1 "[0-9]{4}-[0-9]{2}-[0-9]{2}" "hox '"${version//./\\.}"'" "User Commands"' "$man" ||
  { echo "man page heading: $(head -n1 "$man")"; exit 1; }
for section in NAME SYNOPSIS OPTIONS "CONFIGURATION FILE" ENVIRONMENT "EXIT STATUS" EXAMPLES; do
  grep -Eqx "\.SH \"?$section\"?" "$man" || { echo "man page lacks $section"; exit 1; }
done
# Read once: grep -q leaving a pipe early would fail the writer under pipefail.
text=$(sed 's/\\-/-/g' "$man")
for word in ZONEINFO HOX_EAST_ASIAN_WIDTH -timezones -date -include-local-timezone -localtime \
  -list-supported-timezones -config-file /usr/share/zsh/vendor-completions/_hox \
  /usr/share/fish/vendor_completions.d/hox.fish; do
  grep -q -- "$word" <<<"$text" || { echo "man page does not mention $word"; exit 1; }
done
if command -v groff >/dev/null; then
  warnings=$(groff -man -Tutf8 -ww -z "$man" 2>&1)
  [ -z "$warnings" ] || { echo "$warnings"; exit 1; }
fi

bash -c "source '$completion' && complete -p hox" | grep -q -- '-F _hox hox'
# zsh takes _hox from its folder for hox; fish reads hox.fish when it completes hox.
for file in "$completion" "$zsh_completion" "$fish_completion"; do
  [ -n "$(find "$file" -perm 644)" ] || { echo "$file is not mode 644: $(ls -l "$file")"; exit 1; }
done
if command -v zsh >/dev/null; then
  [ "$(zsh -f -c 'fpath=("$1" $fpath); autoload -Uz compinit; compinit -u -D; print -r -- $_comps[hox]' zsh \
    "$(dirname "$zsh_completion")")" = _hox ] || { echo "zsh does not take $zsh_completion for hox"; exit 1; }
else
  missing+=("zsh not found: install zsh to check that it finds the installed _hox")
fi
if command -v fish >/dev/null; then
  PATH="$(dirname "$hox"):$PATH" fish --no-config -c \
    'set -p fish_complete_path $argv[1]; complete -C "hox -" >/dev/null; complete -c hox' \
    "$(dirname "$fish_completion")" | grep -q -- '-o timezones' ||
    { echo "fish does not take $fish_completion for hox"; exit 1; }
else
  missing+=("fish not found: install fish to check that it finds the installed hox.fish")
fi

if [ "$layout" = flat ]; then
  for file in README.md LICENSE THIRD-PARTY-NOTICES.txt; do
    test -f "$prefix/$file" || { echo "no $file beside the program"; exit 1; }
  done
  [ $(($(find "$prefix" -mindepth 1 | wc -l))) = 8 ] || { echo "more than eight files:"; ls -R "$prefix"; exit 1; }
  grep -q '^GNU C Library (glibc)' "$prefix/THIRD-PARTY-NOTICES.txt" &&
    grep -q 'source package glibc, version [0-9]' "$prefix/THIRD-PARTY-NOTICES.txt" ||
    { echo "THIRD-PARTY-NOTICES.txt does not name the C library's source"; exit 1; }
  passed
fi

doc=$prefix/share/doc/hox
if [ "$layout" = debian ]; then
  head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    { echo "copyright is not in the machine-readable format"; exit 1; }
  gzip -dc "$doc/changelog.gz" | sed -n 1p | grep -q "^hox ($version) " ||
    { echo "changelog.gz does not start with $version"; exit 1; }
else
  cmp -s "$doc/LICENSE" "$(dirname "$0")/../LICENSE" || { echo "$doc/LICENSE is missing or not the project's"; exit 1; }
  grep -qx utf8proc "$doc/THIRD-PARTY-NOTICES.txt" &&
    grep -q '^The IANA time zone database' "$doc/THIRD-PARTY-NOTICES.txt" ||
    { echo "THIRD-PARTY-NOTICES.txt in $doc does not name utf8proc and the time zone database"; exit 1; }
  for file in copyright changelog.gz; do
    [ ! -e "$doc/$file" ] || { echo "Debian's $file in $doc outside the Debian package"; exit 1; }
  done
fi
passed
