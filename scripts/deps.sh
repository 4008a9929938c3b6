# Installs the Debian packages the game builds with. Sourced by ./play, ./test and ./bench.
BUS_GAME_PACKAGES="cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
nlohmann-json3-dev libsdl2-dev libepoxy-dev libstb-dev libcli11-dev libgl1-mesa-dri libegl-mesa0
fonts-dejavu-core fonttools clang-14 libclang-rt-14-dev emscripten chromium chromium-driver"

bus_game_install_deps() {
  local missing=""
  for package in $BUS_GAME_PACKAGES; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
  done
  # The browser tests' npm packages: Debian's npm, unless the installed node brings its own.
  command -v npm >/dev/null 2>&1 || missing="$missing npm"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These packages are missing:$missing" >&2
    echo "Install them with:  sudo apt-get install -y$missing" >&2
    echo "then run this command again." >&2
    exit 1
  fi
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq $missing
}

bus_game_jobs() {
  if [ -n "${BUS_GAME_JOBS:-}" ]; then echo "$BUS_GAME_JOBS"; else nproc 2>/dev/null || echo 2; fi
}
