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
  bus_game_sources(VIEWER_SOURCES src/viewer)
  add_library(bus_viewer STATIC ${VIEWER_SOURCES})
  target_link_libraries(bus_viewer PUBLIC bus_runner bus_render)

  # The browser game: bus-game-web.js, .wasm and .data, packed into the site (build-web/site/)
  # after each link. The data package holds what the game reads and nothing else: the data
  # folder's JSON and the font cut to the characters the game shows, at the paths it opens.
  find_program(BUS_GAME_NODE node REQUIRED)
  set(content ${CMAKE_BINARY_DIR}/content)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  file(GLOB_RECURSE code_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  add_custom_command(OUTPUT ${content}/font/DejaVuSans.ttf
                     COMMAND ${BUS_GAME_NODE} ${CMAKE_SOURCE_DIR}/scripts/web-site.mjs content ${content}
                     DEPENDS ${data_files} ${code_files} ${font} ${CMAKE_SOURCE_DIR}/scripts/web-site.mjs
                     COMMENT "The browser game's data package: data files and the font's shown characters"
                     VERBATIM)
  add_custom_target(bus-game-web-content DEPENDS ${content}/font/DejaVuSans.ttf)

  file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/*.cpp)
  add_executable(bus-game-web ${WEB_SOURCES})
  add_dependencies(bus-game-web bus-game-web-content)
  target_link_libraries(bus-game-web PRIVATE bus_runner bus_render bus_viewer)
  target_link_options(bus-game-web PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                      -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_BusGameDumpState,_BusGameDumpDriving,_BusGameDumpLayout,_BusGameStep,_BusGameTimeFrames,_BusGameCovered,_BusGameRedraw,_BusGameShareTold
                      "SHELL:--preload-file ${content}/data@/data"
                      "SHELL:--preload-file ${content}/font/DejaVuSans.ttf@${font}"
                      "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/ProfileOwner.js")
  file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/*.html ${CMAKE_SOURCE_DIR}/src/web/*.js
       ${CMAKE_SOURCE_DIR}/src/web/*.css)
  set_target_properties(bus-game-web PROPERTIES SUFFIX ".js"
                        LINK_DEPENDS "${content}/font/DejaVuSans.ttf;${page_sources};${CMAKE_SOURCE_DIR}/scripts/web-icons.mjs")
  add_custom_command(TARGET bus-game-web POST_BUILD
                     COMMAND ${BUS_GAME_NODE} ${CMAKE_SOURCE_DIR}/scripts/web-site.mjs site ${CMAKE_BINARY_DIR}
                     VERBATIM)
endfunction()
