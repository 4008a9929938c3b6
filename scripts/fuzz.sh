# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) into
# build-fuzz and runs each through ctest: once over its saved regression inputs, and for a
# bounded time from its seed corpus. Sourced by ./test and ./fuzz.

# $1: seconds each target fuzzes; $2: parallel jobs. Returns ctest's status.
bus_game_fuzz() {
  local seconds="$1" jobs="$2"
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUS_GAME_FUZZ=ON \
    -DBUS_GAME_TESTS=OFF -DBUS_GAME_DESKTOP=OFF -DBUS_GAME_SANITIZE=ON -DBUS_GAME_FUZZ_SECONDS="$seconds" >/dev/null
  cmake --build build-fuzz -j "$jobs"
  # A crash leaves its input under build-fuzz/crashes/<target>/; keep it as a regression case
  # under fuzz/regressions/<target>/ once the fault is mended.
  (cd build-fuzz && ctest --output-on-failure -j "$jobs" --timeout "$((seconds + 300))")
}
