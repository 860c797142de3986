# The web build (emscripten): libraries from the prefix tools/web_deps.sh fills, Debian's header-only
# libraries staged beside them, and the page in place of the command-line program.
set(RACER_WEB_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(RACER_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the web (tools/web_deps.sh)")
set(RACER_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Folder the page is written to")
if(NOT RACER_WEB_PREFIX)
  message(FATAL_ERROR "RACER_WEB_PREFIX must name the prefix tools/web_deps.sh built")
endif()
# Only the web prefix: the machine's own .pc files describe libraries for another processor.
set(ENV{PKG_CONFIG_LIBDIR} "${RACER_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
foreach(name nlohmann_json::nlohmann_json glm::glm CLI11::CLI11 Threads::Threads)
  add_library(${name} INTERFACE IMPORTED)
endforeach()
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${RACER_WEB_PREFIX}/headers")
target_include_directories(glm::glm INTERFACE "${RACER_WEB_PREFIX}/headers")
target_include_directories(CLI11::CLI11 INTERFACE "${RACER_WEB_PREFIX}/headers")
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web_compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Exceptions carry the game's errors; WebAssembly's own are far cheaper than emulating them in JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

function(racer_web_page)
  add_executable(racer_web src/runner/web/web_main.cpp src/runner/web/web_page.cpp)
  target_link_libraries(racer_web PRIVATE runner_play)
  # EM_ASM's JavaScript names its arguments $0, $1...
  target_compile_options(racer_web PRIVATE -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)
  set_target_properties(racer_web PROPERTIES OUTPUT_NAME racer RUNTIME_OUTPUT_DIRECTORY "${RACER_WEB_OUT}")
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(racer_web PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=5242880 -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -lidbfs.js
    # The JavaScript helpers SDL's audio calls (emscripten's own SDL port would pull them in); in a file,
    # as their names start with a $ that the build's shell would expand.
    "@${RACER_WEB_CMAKE_DIR}/web_link.rsp"
    "-sEXPORTED_FUNCTIONS=_main,_racer_scene,_racer_buttons,_racer_controls,_racer_prefs,_racer_steer_hint,_racer_car,_racer_hash,_racer_type,_racer_tilt,_racer_hold,_racer_step"
    "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS,UTF8ToString"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
  add_custom_command(TARGET racer_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/src/runner/web/index.html" "${RACER_WEB_OUT}/index.html")
endfunction()
