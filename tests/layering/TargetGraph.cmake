# The target graph as `cmake --graphviz` draws it, for the layering checks.
#
# With DOT unset, configures SOURCE afresh in WORK (GENERATOR, CXX and C as given) and reads the
# graph drawn there; with DOT set, reads that file. Sets `names` (every node), `libraries` (every
# node but programs), `deps_<identifier of a name>` (the targets a node links) and DOT, and
# defines path_to(target regex out): the first path from target to a node whose name matches
# regex, as "a -> b -> ...", or empty.

if(NOT DOT)
    if(NOT SOURCE OR NOT WORK)
        message(FATAL_ERROR "give -DDOT=<file>, or -DSOURCE=<tree> and -DWORK=<folder>")
    endif()
    file(MAKE_DIRECTORY ${WORK})
    # One graph file, without the per-target files.
    file(WRITE ${WORK}/CMakeGraphVizOptions.cmake
         "set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\nset(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n")
    set(args -S ${SOURCE} -B ${WORK} --graphviz=${WORK}/targets.dot)
    if(GENERATOR)
        list(APPEND args -G ${GENERATOR})
    endif()
    if(CXX)
        list(APPEND args -DCMAKE_CXX_COMPILER=${CXX})
    endif()
    if(C)
        list(APPEND args -DCMAKE_C_COMPILER=${C})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} ${args} RESULT_VARIABLE rc OUTPUT_QUIET
                    ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "cmake --graphviz failed (${rc}):\n${err}")
    endif()
    set(DOT ${WORK}/targets.dot)
endif()

if(NOT EXISTS ${DOT})
    message(FATAL_ERROR "no graph at ${DOT}")
endif()

# Nodes: "node3" [ label = "name", shape = octagon ];   edges: "node3" -> "node7" ...
# Programs (and the test programs) are eggs; every other shape is a library.
file(STRINGS ${DOT} lines)
set(names)
set(libraries)
foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*\"([^\"]+)\"[ \t]*\\[[ \t]*label[ \t]*=[ \t]*\"([^\"]+)\"[ \t]*,[ \t]*shape[ \t]*=[ \t]*([a-z]+)")
        set(name_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        list(APPEND names "${CMAKE_MATCH_2}")
        if(NOT CMAKE_MATCH_3 STREQUAL "egg")
            list(APPEND libraries "${CMAKE_MATCH_2}")
        endif()
    endif()
endforeach()
foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*\"([^\"]+)\"[ \t]*->[ \t]*\"([^\"]+)\"")
        set(from "${name_${CMAKE_MATCH_1}}")
        set(to "${name_${CMAKE_MATCH_2}}")
        if(from STREQUAL "" OR to STREQUAL "")
            message(FATAL_ERROR "an edge of ${DOT} names a node it does not declare: ${line}")
        endif()
        string(MAKE_C_IDENTIFIER "${from}" key)
        list(APPEND deps_${key} "${to}")
    endif()
endforeach()

function(path_to target goal out)
    set(queue "${target}")
    set(seen "${target}")
    string(MAKE_C_IDENTIFIER "${target}" key)
    set(via_${key} "${target}")
    while(queue)
        list(POP_FRONT queue current)
        string(MAKE_C_IDENTIFIER "${current}" ckey)
        foreach(next IN LISTS deps_${ckey})
            if(next IN_LIST seen)
                continue()
            endif()
            list(APPEND seen "${next}")
            string(MAKE_C_IDENTIFIER "${next}" nkey)
            set(via_${nkey} "${via_${ckey}} -> ${next}")
            if(next MATCHES "${goal}")
                set(${out} "${via_${nkey}}" PARENT_SCOPE)
                return()
            endif()
            list(APPEND queue "${next}")
        endforeach()
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

