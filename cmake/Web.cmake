# The browser build, with Debian's emscripten (emcmake cmake). Nothing is downloaded: no ports,
# only what the compiler's own sysroot holds plus the host's header-only libraries.

# The game's errors travel as C++ exceptions (content loading, the command line).
add_compile_options(-fexceptions)
# Its coroutines live under std::experimental (platform/core/Coroutine.h maps them).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The host's JSON and command-line headers, without the rest of /usr/include (whose C library
# headers must not shadow the sysroot's).
set(BUS_GAME_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${BUS_GAME_HOST_INCLUDE})
foreach(dir nlohmann CLI stb)
  if(NOT EXISTS ${BUS_GAME_HOST_INCLUDE}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${BUS_GAME_HOST_INCLUDE}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${BUS_GAME_HOST_INCLUDE})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${BUS_GAME_HOST_INCLUDE})

set(BUS_GAME_DESKTOP OFF CACHE BOOL "" FORCE)
set(BUS_GAME_TESTS OFF CACHE BOOL "" FORCE)
set(BUS_GAME_BENCH OFF CACHE BOOL "" FORCE)

function(bus_game_web_targets)
  # bus-game itself is the headless runner for node: the same command line as the native
  # program, reading and writing the host's files. Node cannot load a separate .wasm by path
  # with this emscripten, so the module is embedded in the .js.
  target_link_options(bus-game PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1
                      -sEXIT_RUNTIME=1)
  set_target_properties(bus-game PROPERTIES SUFFIX ".js")

  # The renderer, font, icons, layout, mixer and adverts, as on the desktop.
  bus_game_sources(RENDER_SOURCES src/render)
  add_library(bus_render STATIC ${RENDER_SOURCES})
  target_include_directories(bus_render PUBLIC ${BUS_GAME_HOST_INCLUDE}/stb)
  target_link_libraries(bus_render PUBLIC bus_platform)

  # The browser game: build-web/index.html with its .js, .wasm and .data beside it.
  file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/*.cpp)
  add_executable(bus-game-web ${WEB_SOURCES})
  target_link_libraries(bus-game-web PRIVATE bus_runner bus_render)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  target_link_options(bus-game-web PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                      -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_BusGameDumpState,_BusGameDumpDriving,_BusGameStep,_BusGameTimeFrames
                      "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
                      "SHELL:--preload-file ${font}@${font}")
  set_target_properties(bus-game-web PROPERTIES SUFFIX ".js" LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/web/index.html")
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  set_property(TARGET bus-game-web APPEND PROPERTY LINK_DEPENDS ${data_files})
  add_custom_command(TARGET bus-game-web POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/web/index.html ${CMAKE_BINARY_DIR}/index.html)
endfunction()
