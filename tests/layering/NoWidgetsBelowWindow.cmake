# Fails when a library below a program's window depends, directly or through other targets, on
# Qt6::Widgets, as `cmake --graphviz` draws the target graph.
#
#   cmake -DSOURCE=<tree> -DWORK=<folder> [-DGENERATOR=...] [-DCXX=...] [-DC=...] -P <this file>
#       configures SOURCE afresh in WORK with --graphviz and checks the graph;
#   cmake -DDOT=<file> -P <this file>
#       checks a graph already drawn.
#
# Checked: every dbpush_* library except the window's (dbpush_link), the catalogue of kinds
# (plant_catalogue), treebridge, dbupgrade_upgrade and the workbook writer and model
# (plantforge_xls, plantforge_workbook). The graph must hold the layers below the window, and
# the window must reach Qt6::Widgets, so that an empty or external-free graph cannot pass.

cmake_minimum_required(VERSION 3.25)

set(kWindow dbpush_link)
set(kMustHold dbpush_tables dbpush_compiler dbpush_points dbpush_boards dbpush_rebuild
    dbpush_assembler dbpush_imagefile dbpush_driver plant_catalogue treebridge dbupgrade_upgrade
    plantforge_xls plantforge_workbook)
set(kWidgets Qt6::Widgets)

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

# The first path from target to kWidgets, as "a -> b -> ...", or empty.
function(path_to_widgets target out)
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
            if(next STREQUAL kWidgets)
                set(${out} "${via_${nkey}}" PARENT_SCOPE)
                return()
            endif()
            list(APPEND queue "${next}")
        endforeach()
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

set(failures)
foreach(target IN LISTS kMustHold)
    if(NOT target IN_LIST libraries)
        list(APPEND failures "${target} is not a library of the graph")
    endif()
endforeach()
if(NOT kWidgets IN_LIST names)
    list(APPEND failures "${kWidgets} is not in the graph")
endif()
path_to_widgets(${kWindow} windowPath)
if(windowPath STREQUAL "")
    list(APPEND failures "${kWindow} does not reach ${kWidgets}: the graph cannot show widgets")
endif()

set(checked)
foreach(target IN LISTS libraries)
    if((target MATCHES "^dbpush_" AND NOT target STREQUAL kWindow)
       OR target STREQUAL "plant_catalogue" OR target STREQUAL "treebridge"
       OR target STREQUAL "dbupgrade_upgrade" OR target STREQUAL "plantforge_xls"
       OR target STREQUAL "plantforge_workbook")
        list(APPEND checked "${target}")
        path_to_widgets(${target} found)
        if(NOT found STREQUAL "")
            list(APPEND failures "${found}")
        endif()
    endif()
endforeach()

list(REMOVE_DUPLICATES checked)
list(JOIN checked " " checkedText)
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Qt Widgets below the window:\n  ${text}")
endif()
message(STATUS "no Qt Widgets below the window; checked: ${checkedText}")
