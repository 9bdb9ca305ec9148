# Runs check-one-compiler.cmake (CHECK) on pairs of small run.sh and test.sh scripts written
# under WORK_DIR, and fails unless it answers each pair as the pair says: a compiler named
# anywhere but in a command that configures a build must not count, and a folder configured again
# without -S counts as any configure does.
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/run-check-cases.cmake")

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
set(case_names comment echo unnamed continued test_comment again_b again_folder_alone
    again_options_first again_keeps_compilers again_new_folder other_modes)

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
set(unnamed_says "run.sh configures build/release without naming its CXX compiler")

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

# A second configure of the test build, without -S, takes another compiler.
set(again_b_run "${clang_test}")
set(again_b_test [=[#!/usr/bin/env bash
cmake -S . -B build/test -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake -B build/test -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
cmake --build build/test
]=])
set(again_b_fails TRUE)
set(again_b_says "test.sh configures with both clang++ and g++")

set(again_folder_alone_run "${clang_test}")
set(again_folder_alone_test [=[#!/usr/bin/env bash
cmake -S . -B build/test -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake build/test -DCMAKE_CXX_COMPILER=g++ -DKORVEL_FUZZ=ON >/dev/null
]=])
set(again_folder_alone_fails TRUE)
set(again_folder_alone_says "test.sh configures with both clang++ and g++")

set(again_options_first_run [=[#!/usr/bin/env bash
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
exec cmake -D CMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER:FILEPATH=/usr/bin/g++ "$build"
]=])
set(again_options_first_test "${clang_test}")
set(again_options_first_fails TRUE)
set(again_options_first_says "run.sh configures with both clang and gcc")

# A folder configured again without naming its compilers keeps the ones it was made with.
set(again_keeps_compilers_run "${clang_test}")
set(again_keeps_compilers_test [=[#!/usr/bin/env bash
cmake -S . -B build/test -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake build/test -DKORVEL_FUZZ=ON && cmake -B build/test -DKORVEL_BENCH=OFF
]=])
set(again_keeps_compilers_fails FALSE)
set(again_keeps_compilers_says "run.sh and test.sh both build with clang++")

# A folder no configure named compilers for gets the system's own.
set(again_new_folder_run "${clang_test}")
set(again_new_folder_test [=[#!/usr/bin/env bash
cmake -S . -B build/test -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake -B build/other
]=])
set(again_new_folder_fails TRUE)
set(again_new_folder_says "test.sh configures build/other without naming its CXX compiler")

# Building, installing, scripts and tools configure nothing, whatever they are given.
set(other_modes_run "${clang_test}")
set(other_modes_test [=[#!/usr/bin/env bash
cmake -S . -B build/test -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build/test -- -DCMAKE_CXX_COMPILER=g++
cmake -D CMAKE_CXX_COMPILER=g++ -P tools/scripts/check.cmake
cmake -E echo -DCMAKE_CXX_COMPILER=g++
cmake --install build/test
]=])
set(other_modes_fails FALSE)
set(other_modes_says "run.sh and test.sh both build with clang++")

set(case_files run run.sh test test.sh)
run_check_cases("The compiler check misreads the scripts")
