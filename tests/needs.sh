# Sourced by the shell tests. CTest counts a test that exits 77 as skipped
# (SKIP_RETURN_CODE in tests/CMakeLists.txt).

# needs TOOL PURPOSE: skips the test, saying what to install, unless TOOL is
# on PATH. PURPOSE ends the sentence "install TOOL to ...".
needs() {
  command -v "$1" >/dev/null && return
  echo "$1 not found: install $1 to $2 (on Debian: tools/install-deps --tests)"
  exit 77
}
