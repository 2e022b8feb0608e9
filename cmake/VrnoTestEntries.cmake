# Run after a test program is built (cmake -P): lists its GoogleTest cases and writes the ctest
# entries for them into CTEST_FILE. One entry runs the cases of one test suite, at most
# PER_ENTRY of them (one process per case spent more time starting programs and Qt than
# testing). Every case still runs; a failing entry's output names the failing case.
#
# Inputs: EXECUTABLE, EMULATOR (a list run before it), PREFIX, CTEST_FILE, PER_ENTRY,
# CASE_COST (ctest starts the costlier entries first), WORKING_DIR, TIMEOUT, DISCOVERY_TIMEOUT.
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${EXECUTABLE}")
    message(FATAL_ERROR "test program not found: ${EXECUTABLE}")
endif()
execute_process(COMMAND ${EMULATOR} "${EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKING_DIR}"
    TIMEOUT ${DISCOVERY_TIMEOUT}
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    file(REMOVE "${CTEST_FILE}")
    message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()

# Names go into the script inside [==[ ]==]; a name holding "]==]" cannot be a test name.
function(vrno_quote out value)
    set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

set(script "")
set(entries 0)
set(q_emulator "")
foreach(word IN LISTS EMULATOR)
    vrno_quote(q_word "${word}")
    string(APPEND q_emulator "${q_word} ")
endforeach()
vrno_quote(q_exe "${EXECUTABLE}")
vrno_quote(q_dir "${WORKING_DIR}")

# flush(): the pending cases of `suite` as one entry.
macro(flush)
    list(LENGTH cases count)
    if(count GREATER 0)
        if(PER_ENTRY EQUAL 1)
            set(name "${PREFIX}${suite}.${cases}")
        elseif(part EQUAL 0 AND NOT more)
            set(name "${PREFIX}${suite}")
        else()
            math(EXPR shown "${part} + 1")
            set(name "${PREFIX}${suite}.part${shown}")
        endif()
        math(EXPR cost "${count} * ${CASE_COST}")
        list(TRANSFORM cases PREPEND "${suite}.")
        list(JOIN cases ":" filter)
        vrno_quote(q_name "${name}")
        vrno_quote(q_filter "--gtest_filter=${filter}")
        string(APPEND script "add_test(${q_name} ${q_emulator}${q_exe} ${q_filter})\n"
            "set_tests_properties(${q_name} PROPERTIES WORKING_DIRECTORY ${q_dir} "
            "TIMEOUT ${TIMEOUT} COST ${cost})\n")
        math(EXPR part "${part} + 1")
        math(EXPR entries "${entries} + 1")
        set(cases "")
    endif()
endmacro()

# The listing: "Suite." (maybe "  # TypeParam = ..."), then "  Case" (maybe "  # GetParam() = ...")
# per case. Other lines (gtest_main's greeting) are not tests.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(cases "")
set(part 0)
set(more FALSE)
# First pass: the cases of each suite, so a suite knows whether it is split.
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set("count_${suite}" 0)
    elseif(line MATCHES "^  ([^ ]+)( +#.*)?$" AND NOT suite STREQUAL "")
        math(EXPR "count_${suite}" "${count_${suite}} + 1")
        list(APPEND "cases_${suite}" "${CMAKE_MATCH_1}")
    endif()
endforeach()
foreach(suite IN LISTS suites)
    set(part 0)
    set(cases "")
    set(more FALSE)
    if(count_${suite} GREATER PER_ENTRY)
        set(more TRUE)
    endif()
    foreach(case IN LISTS "cases_${suite}")
        list(APPEND cases "${case}")
        list(LENGTH cases count)
        if(count EQUAL PER_ENTRY)
            flush()
        endif()
    endforeach()
    flush()
endforeach()

if(entries EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} lists no test")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
