# Runs check-one-compiler.cmake (CHECK) on pairs of small run.sh and test.sh scripts written
# under WORK_DIR, and fails unless it answers each pair as the pair says: a compiler named
# anywhere but in the command that configures the build must not count.
cmake_policy(VERSION 3.25)

set(clang_test [=[#!/usr/bin/env bash
cmake -S . -B build/test -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/test
]=])
set(gcc_named_in_comment_test [=[#!/usr/bin/env bash
# Tested as ./run.sh builds: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake -S . -B build/test -G Ninja -DCMAKE_C_COMPILER=gcc \
    -DCMAKE_CXX_COMPILER=g++ >/dev/null
]=])

# Each case: its name, run.sh, test.sh, and the text the check must print; "fails" before the
# text when the check must fail.
set(case_names comment echo unnamed continued test_comment)

set(comment_run [=[#!/usr/bin/env bash
# Built as ./test.sh builds: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake -S . -B build/release -G Ninja -DCMAKE_C_COMPILER=gcc \
    -DCMAKE_CXX_COMPILER=g++ >/dev/null
]=])
set(comment_test "${clang_test}")
set(comment_fails TRUE)
set(comment_says "run.sh builds with g++ but test.sh tests clang++")

set(echo_run [=[#!/usr/bin/env bash
echo "-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++"
cmake -S . -B build/release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
]=])
set(echo_test "${clang_test}")
set(echo_fails TRUE)
set(echo_says "run.sh builds with g++ but test.sh tests clang++")

set(unnamed_run [=[#!/usr/bin/env bash
cmake -S . -B build/release  # -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
]=])
set(unnamed_test "${clang_test}")
set(unnamed_fails TRUE)
set(unnamed_says "run.sh's cmake -S command does not name its CXX compiler")

set(continued_run [=[#!/usr/bin/env bash
# g++ was tried once: -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
if [ -f "$build/CMakeCache.txt" ]; then rm -rf "$build/CMakeFiles"; fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target korvel
]=])
set(continued_test "${clang_test}")
set(continued_fails FALSE)
set(continued_says "run.sh and test.sh both build with clang++")

set(test_comment_run "${clang_test}")
set(test_comment_test "${gcc_named_in_comment_test}")
set(test_comment_fails TRUE)
set(test_comment_says "run.sh builds with clang++ but test.sh tests g++")

set(failures "")
foreach(name IN LISTS case_names)
    set(dir "${WORK_DIR}/${name}")
    file(REMOVE_RECURSE "${dir}")
    file(WRITE "${dir}/run.sh" "${${name}_run}")
    file(WRITE "${dir}/test.sh" "${${name}_test}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "ROOT_DIR=${dir}" -P "${CHECK}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}${err}")
    set(failed FALSE)
    if(NOT result EQUAL 0)
        set(failed TRUE)
    endif()
    if(NOT failed STREQUAL "${${name}_fails}")
        list(APPEND failures "${name}: the check failed=${failed}, expected ${${name}_fails}: ${said}")
    endif()
    string(FIND "${said}" "${${name}_says}" at)
    if(at EQUAL -1)
        list(APPEND failures "${name}: the check did not say '${${name}_says}': ${said}")
    endif()
endforeach()
if(failures)
    string(REPLACE ";" "\n  " failures "${failures}")
    message(FATAL_ERROR "The compiler check misreads the scripts:\n  ${failures}")
endif()
