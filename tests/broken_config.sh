# Sourced by the completion tests: the zone names are what a user needs to
# mend a broken configuration file, so completion must offer them even then.

# broken_config HOME_DIR HOX_DIR: a configuration file in HOME_DIR that the hox
# in HOX_DIR fails on; exits when hox does not fail, as the fixture then
# proves nothing.
broken_config() {
  mkdir -p "$1/.config/hox"
  echo '{"timezones": [}' >"$1/.config/hox/hox.json"
  if HOME=$1 PATH="$2:$PATH" hox -list-supported-timezones >/dev/null 2>&1; then
    echo "hox in $2 reads no configuration file from $1/.config/hox"
    exit 1
  fi
}
