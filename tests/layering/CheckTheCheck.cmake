# The layering check run on tests/layering/tree, where each rule is broken once and kept once: every broken
# include must be named with its file and line, and nothing else.
cmake_minimum_required(VERSION 3.25)

set(tree ${CMAKE_CURRENT_LIST_DIR}/tree)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DRULES=${tree}/rules.txt
                        -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(output "${out}${err}")
if(result EQUAL 0)
    message(FATAL_ERROR "the check passed a tree that breaks the layering:\n${output}")
endif()

set(expected
    "engine/high/High.cpp:3: #include <SDL.h>: engine_high does not list sdl2 in its DEPS"
    "engine/low/Low.cpp:3: #include \"game/Thing.h\": the engine never includes the game"
    "engine/low/Low.h:4: #include \"engine/high/High.h\": engine_low depends on no other engine module"
    "game/Thing.cpp:2: #include <epoxy/gl.h>: game does not list epoxy in its DEPS"
    "game/Thing.cpp:3: #include <btBulletDynamicsCommon.h>: game does not list bullet in its DEPS"
    "game/Thing.cpp:4: #include \"engine/low/LowInternal.h\": LowInternal.h belongs to engine/low alone"
    "game/Thing.cpp:5: #include \"app/Runner.h\": game never includes app/"
    "7 include(s) break the layering")
foreach(line ${expected})
    string(FIND "${output}" "${line}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the check did not report\n  ${line}\nIt said:\n${output}")
    endif()
endforeach()
message(STATUS "The check names every broken include and only those")
