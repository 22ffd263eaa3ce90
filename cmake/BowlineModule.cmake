# bowline_module(<target> DIR <folder> [DEPS <targets>...])
# A static library made of every source file under <folder>; each subsystem is its own library so that
# a half-finished file in one subsystem never stops another from building.
function(bowline_module target)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    # Remembered for the layering check (cmake/BowlineLayers.cmake): which folder is which module and what
    # it may use.
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR})
    string(REGEX REPLACE "/\\.?$" "" folder "${folder}")
    set_property(GLOBAL APPEND PROPERTY BOWLINE_MODULES ${target})
    set_property(GLOBAL PROPERTY BOWLINE_MODULE_DIR_${target} "${folder}")
    set_property(GLOBAL PROPERTY BOWLINE_MODULE_DEPS_${target} "${ARG_DEPS}")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(sources)
        add_library(${target} STATIC ${sources})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS} bowline_options)
        bowline_use_pch(${target} LIBRARY)
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS} bowline_options)
    endif()
endfunction()

# bowline_test(<name> DIR <folder> DEPS <targets>...): one test program for every test source under <folder>.
function(bowline_test name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} bowline_test_support GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE BOWLINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    bowline_use_pch(${name} TEST)
    add_test(NAME ${name} COMMAND ${name})
    # Each test program gets its own default data folder: only one running copy may write to a data folder,
    # so test programs running side by side must not share the user's.
    set(environment "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;BOWLINE_ASSETS=${CMAKE_SOURCE_DIR}/assets"
                    "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/${name}")
    if(BOWLINE_SANITIZE)
        # Leaks inside the graphics driver are not ours to fix; tests/lsan.supp names those libraries.
        # The leak checker's tracer crashes at exit on a bogus thread-local block left by the driver's
        # dlopen'ed libraries ("Tracer caught signal 11" after every test passed); not following
        # __tls_get_addr keeps it off those blocks, which only the driver's own libraries use.
        list(APPEND environment "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
                                "ASAN_OPTIONS=intercept_tls_get_addr=0"
                                "UBSAN_OPTIONS=print_stacktrace=1")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
