# The WebAssembly builds, with Debian's emscripten. Sourced by ./play, ./test and scripts/build-web.
#   build-node/  the headless runner for node (bus-game.js): the cross-target determinism test
#   build-web/   the browser game: index.html, bus-game-web.js, .wasm, .data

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
