# Fails when treebridge or the image format reaches into dbpush: a library of either that links a
# dbpush_* target, directly or through other targets, or a source file of treebridge/ or image/
# that includes a header from dbpush/ or opens or names a namespace of dbpush. The format sits below both converters; dbpush loads
# treebridge, so treebridge must not lean on dbpush in turn.
#
#   cmake -DSOURCE=<tree> -DWORK=<folder> [-DGENERATOR=...] [-DCXX=...] [-DC=...] -P <this file>
#       configures SOURCE afresh in WORK with --graphviz, checks the graph and SOURCE's files;
#   cmake -DDOT=<file> -DSCAN=<tree> -P <this file>
#       checks a graph already drawn and the treebridge/ and image/ folders of SCAN.
#
# The graph must hold image_format and treebridge, and dbpush_link must reach both, so that a
# graph without them cannot pass.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/TargetGraph.cmake)
if(NOT SCAN)
    set(SCAN ${SOURCE})
endif()

set(failures)
foreach(target image_format treebridge dbpush_link)
    if(NOT target IN_LIST libraries)
        list(APPEND failures "${target} is not a library of the graph")
    endif()
endforeach()
foreach(below image_format treebridge)
    path_to(dbpush_link "^${below}$" found)
    if(found STREQUAL "")
        list(APPEND failures "dbpush_link does not reach ${below}: the graph cannot show the layers")
    endif()
endforeach()

set(checked)
foreach(target IN LISTS libraries)
    if(target MATCHES "^treebridge" OR target STREQUAL "image_format")
        list(APPEND checked "${target}")
        path_to(${target} "^dbpush_" found)
        if(NOT found STREQUAL "")
            list(APPEND failures "${found}")
        endif()
    endif()
endforeach()

set(scanned 0)
foreach(folder treebridge image)
    if(NOT IS_DIRECTORY ${SCAN}/${folder})
        list(APPEND failures "no folder ${SCAN}/${folder} to read")
        continue()
    endif()
    file(GLOB_RECURSE files RELATIVE ${SCAN} ${SCAN}/${folder}/*.h ${SCAN}/${folder}/*.cpp)
    foreach(file IN LISTS files)
        math(EXPR scanned "${scanned} + 1")
        file(STRINGS ${SCAN}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]dbpush/")
        # The format's types are its own: no namespace of dbpush's is opened or named here.
        file(STRINGS ${SCAN}/${file} names
             REGEX "namespace[ \t]+dbpush|(^|[^A-Za-z0-9_])dbpush::")
        foreach(line IN LISTS includes names)
            string(STRIP "${line}" line)
            # A ';' of the line splits it as a list: its empty pieces say nothing.
            if(NOT line STREQUAL "" AND NOT line MATCHES "^//")
                list(APPEND failures "${file}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(scanned EQUAL 0)
    list(APPEND failures "no source file under ${SCAN}/treebridge or ${SCAN}/image")
endif()

list(REMOVE_DUPLICATES checked)
list(JOIN checked " " checkedText)
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "treebridge or the image format reaches into dbpush:\n  ${text}")
endif()
message(STATUS "nothing reaches into dbpush; ${scanned} files read; checked: ${checkedText}")
