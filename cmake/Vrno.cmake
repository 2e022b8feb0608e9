# Helpers that keep every subsystem folder's CMakeLists.txt to a few lines.

set(VRNO_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# vrno_library(<target> [DEPS <targets>...])
# One static library from the .cpp files of the calling folder (not recursing).
function(vrno_library target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_compile_options(${target} PRIVATE ${VRNO_WARNINGS})
    target_link_libraries(${target} PUBLIC vrno_version ${ARG_DEPS})
endfunction()

# vrno_program(<target> <main.cpp> [DEPS <targets>...])
function(vrno_program target main)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${target} ${main})
    target_compile_options(${target} PRIVATE ${VRNO_WARNINGS})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()

# The tests' temporary files (their plants) go to memory where the system offers it: SQLite
# syncs the disk at every commit, and on a busy disk those waits were most of the suite's time.
# A small one (containers often give 64 MB) is not used: a full folder would fail the tests.
if(NOT DEFINED VRNO_TEST_TMPDIR)
    set(VRNO_TEST_TMPDIR "")
    execute_process(COMMAND df -Pk /dev/shm OUTPUT_VARIABLE shm RESULT_VARIABLE rc ERROR_QUIET)
    if(rc EQUAL 0 AND shm MATCHES "\n[^ ]+ +[0-9]+ +[0-9]+ +([0-9]+)")
        if(CMAKE_MATCH_1 GREATER 2097152)
            set(VRNO_TEST_TMPDIR /dev/shm)
        endif()
    endif()
endif()
set(VRNO_TEST_TMPDIR "${VRNO_TEST_TMPDIR}" CACHE PATH "Temporary folder of the tests (empty: the user's)")

# vrno_test(<target> [DEPS <targets>...] [GUI] [SLOW])
# One GoogleTest executable from the .cpp files of the calling test folder.
# GUI tests get the offscreen platform; tests find the staged tree from their own place
# (support/BuildPaths.h). ctest runs the cases a suite at a time (cmake/VrnoTestEntries.cmake);
# SLOW programs, whose cases take seconds each, get one entry per case, started first.
function(vrno_test target)
    cmake_parse_arguments(ARG "GUI;SLOW" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${target} ${sources})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests-bin)
    # Test code is heavy on templates and light on work: build it quickly, without optimising
    # or debug info, so CI on two cores stays short.
    target_compile_options(${target} PRIVATE ${VRNO_WARNINGS} -O0 -g0)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
    if(NOT ARG_GUI)
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    # The listing runs the program at build time, outside ctest's environment: run both through
    # env so GUI tests never look for a display and no test touches the user's own settings.
    set(env /usr/bin/env QT_QPA_PLATFORM=offscreen
        VRNO_SETTINGS_DIR=${PROJECT_BINARY_DIR}/test-settings)
    if(VRNO_TEST_TMPDIR)
        list(APPEND env TMPDIR=${VRNO_TEST_TMPDIR})
    endif()
    if(ARG_SLOW)
        set(per_entry 1)
        set(case_cost 20)
    else()
        set(per_entry 12)
        set(case_cost 1)
    endif()
    set(entries ${CMAKE_CURRENT_BINARY_DIR}/${target}_entries.cmake)
    add_custom_command(TARGET ${target} POST_BUILD
        BYPRODUCTS ${entries}
        COMMAND ${CMAKE_COMMAND} -DEXECUTABLE=$<TARGET_FILE:${target}> "-DEMULATOR=${env}"
                -DPREFIX=${target}. -DCTEST_FILE=${entries} -DPER_ENTRY=${per_entry}
                -DCASE_COST=${case_cost} -DWORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
                -DTIMEOUT=300 -DDISCOVERY_TIMEOUT=60
                -P ${PROJECT_SOURCE_DIR}/cmake/VrnoTestEntries.cmake
        VERBATIM)
    set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
    file(WRITE ${include} "if(EXISTS \"${entries}\")\n  include(\"${entries}\")\n"
        "else()\n  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# Adds every direct child folder of the calling folder that has a CMakeLists.txt.
function(vrno_add_subdirs)
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child ${children})
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
