# The WebAssembly builds, with Debian's emscripten. Sourced by ./play, ./test and scripts/build-web.
#   build-node/  the headless runner for node (bus-game.js): the cross-target determinism test
#   build-web/   the browser game: bus-game-web.js, .wasm, .data, and the site served, site/

# Debian's emscripten finds its JavaScript tools (acorn, ...) only through NODE_PATH.
bus_game_emscripten_env() {
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
}

# $1: parallel jobs. The headless runner for node: build-node/bus-game.js.
bus_game_build_node_runner() {
  bus_game_emscripten_env
  emcmake cmake -S . -B build-node -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-node -j "$1" --target bus-game
}

# $1: parallel jobs. The browser game in build-web/.
bus_game_build_web() {
  bus_game_emscripten_env
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-web -j "$1" --target bus-game-web
}

# The browser tests' npm packages, from their lock file; never a browser (Chromium is Debian's).
bus_game_npm_packages() {
  if [ ! -d tests/web/node_modules ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix tests/web --no-audit --no-fund --loglevel=error || return 1
    touch tests/web/node_modules
  fi
}

# $1: parallel jobs; $2: the native program to compare traces with. Builds the browser game,
# installs the tests' npm packages from their lock file (never a browser: Chromium comes from
# Debian) and runs the browser tests. Returns their status.
bus_game_browser_tests() {
  bus_game_build_web "$1" || return 1
  bus_game_npm_packages || return 1
  BUS_GAME_WEB_ROOT="$PWD/build-web/site" BUS_GAME_NATIVE_BINARY="$2" \
    node --test --test-concurrency=1 --test-timeout=600000 tests/web/
}
