# The browser build (emscripten): the libraries come from the prefix scripts/web.sh builds from Debian's
# source packages (BOWLINE_WEB_PREFIX), under the same target names the desktop build gets from pkg-config,
# so the engine's and the game's CMake lists are the same for both.
set(BOWLINE_WEB_PREFIX "" CACHE PATH "Library prefix of the browser build (scripts/web.sh makes it)")
if(NOT IS_DIRECTORY "${BOWLINE_WEB_PREFIX}/include")
    message(FATAL_ERROR "BOWLINE_WEB_PREFIX='${BOWLINE_WEB_PREFIX}' holds no library prefix: build through scripts/web.sh")
endif()

function(bowline_web_library name)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;COMPILE;LINK" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    list(TRANSFORM ARG_INCLUDES PREPEND "${BOWLINE_WEB_PREFIX}/include")
    list(TRANSFORM ARG_LIBS PREPEND "${BOWLINE_WEB_PREFIX}/lib/")
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                             INTERFACE_LINK_LIBRARIES "${ARG_LIBS};${ARG_LINK}"
                                             INTERFACE_COMPILE_OPTIONS "${ARG_COMPILE}")
    # As system headers: the warnings speak about the game's code only.
    set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
endfunction()

# emcc always adds its own old SDL 1.3 headers; the SDL2 folder comes first so <SDL.h> is SDL 2's.
bowline_web_library(PkgConfig::SDL2 INCLUDES /SDL2 LIBS libSDL2.a)
bowline_web_library(PkgConfig::BULLET INCLUDES /bullet LIBS libBulletAll.a)
bowline_web_library(PkgConfig::FREETYPE INCLUDES /freetype2 LIBS libfreetype.a)
bowline_web_library(PkgConfig::PUGIXML INCLUDES /pugixml LIBS libpugixml.a)
# WebGL 2 is OpenGL ES 3.0; the GL header seam (engine/render/GL.h) picks <GLES3/gl3.h>.
bowline_web_library(PkgConfig::EPOXY LINK "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
# The desktop's HTTP and race transports; the browser goes through fetch, and the race is desktop-only.
bowline_web_library(PkgConfig::CURL LINK "-sFETCH=1")
bowline_web_library(PkgConfig::ENET)
# The header-only libraries are the desktop's Debian packages, each copied into a folder of its own:
# -I/usr/include would let the desktop's system headers in.
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(COPY /usr/include/glm DESTINATION ${web_headers}/glm)
file(COPY /usr/include/nlohmann DESTINATION ${web_headers}/nlohmann)
file(COPY /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h DESTINATION ${web_headers}/stb)
foreach(name glm::glm nlohmann_json::nlohmann_json)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
endforeach()
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_headers}/glm
                                          INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${web_headers}/glm)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${web_headers}/nlohmann
                      INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${web_headers}/nlohmann)
set(STB_INCLUDE_DIR ${web_headers}/stb)

# Every file of the browser build: exceptions as the desktop has them (JavaScript-based unwinding, the only
# kind this emscripten has), and the standard library's missing C++20 pieces from one header.
# The experimental coroutines are the supported ones in this clang; its notice that they go away in the
# next one is not about the game.
target_compile_options(bowline_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine
                                                 "SHELL:-include ${CMAKE_SOURCE_DIR}/engine/core/LibcxxCompat.h")
target_include_directories(bowline_options SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/cmake/web/include)
target_link_options(bowline_options INTERFACE -fexceptions)
