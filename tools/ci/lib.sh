# Shared by the set-up and CI scripts (POSIX sh; source it from the project root).

# install_missing WHO PACKAGE...: installs the Debian packages that are not
# installed yet when run as root; otherwise names them and stops.
install_missing() {
  who=$1
  shift
  missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "$who: missing packages:$missing (run as root to install them)" >&2
    exit 1
  fi
  apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}
