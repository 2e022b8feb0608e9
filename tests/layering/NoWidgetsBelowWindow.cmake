# Fails when a library below a program's window depends, directly or through other targets, on
# Qt6::Widgets, as `cmake --graphviz` draws the target graph.
#
#   cmake -DSOURCE=<tree> -DWORK=<folder> [-DGENERATOR=...] [-DCXX=...] [-DC=...] -P <this file>
#       configures SOURCE afresh in WORK with --graphviz and checks the graph;
#   cmake -DDOT=<file> -P <this file>
#       checks a graph already drawn.
#
# Checked: every dbpush_* library except the window's (dbpush_link), the catalogue of kinds
# (plant_catalogue), the image format (image_format), treebridge, dbupgrade_upgrade and the
# workbook writer and model (plantforge_xls, plantforge_workbook). The graph must hold the layers
# below the window, and the window must reach Qt6::Widgets, so that an empty or external-free
# graph cannot pass.

cmake_minimum_required(VERSION 3.25)

set(kWindow dbpush_link)
set(kMustHold dbpush_tables dbpush_compiler dbpush_points dbpush_boards dbpush_rebuild
    dbpush_assembler image_format dbpush_driver plant_catalogue treebridge dbupgrade_upgrade
    plantforge_xls plantforge_workbook)
set(kWidgets Qt6::Widgets)

include(${CMAKE_CURRENT_LIST_DIR}/TargetGraph.cmake)

set(failures)
foreach(target IN LISTS kMustHold)
    if(NOT target IN_LIST libraries)
        list(APPEND failures "${target} is not a library of the graph")
    endif()
endforeach()
if(NOT kWidgets IN_LIST names)
    list(APPEND failures "${kWidgets} is not in the graph")
endif()
path_to(${kWindow} "^Qt6::Widgets$" windowPath)
if(windowPath STREQUAL "")
    list(APPEND failures "${kWindow} does not reach ${kWidgets}: the graph cannot show widgets")
endif()

set(checked)
foreach(target IN LISTS libraries)
    if((target MATCHES "^dbpush_" AND NOT target STREQUAL kWindow)
       OR target STREQUAL "plant_catalogue" OR target STREQUAL "image_format"
       OR target STREQUAL "treebridge"
       OR target STREQUAL "dbupgrade_upgrade" OR target STREQUAL "plantforge_xls"
       OR target STREQUAL "plantforge_workbook")
        list(APPEND checked "${target}")
        path_to(${target} "^Qt6::Widgets$" found)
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
