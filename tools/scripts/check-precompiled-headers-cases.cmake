# Runs check-precompiled-headers.cmake (CHECK) on small projects written under WORK_DIR, each a
# top-level list and a libraries' list, and fails unless it answers each as the case says: a
# project header precompiled or forced into every file by any spelling of the command must fail,
# a standard header and a header named in a comment must not.
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/run-check-cases.cmake")

set(plain_top [=[
cmake_minimum_required(VERSION 3.25)
project(P CXX)
add_compile_options(-Wall -Wextra)
add_subdirectory(src)
]=])
set(standard_src [=[
add_library(core STATIC a.cpp)
target_precompile_headers(core PRIVATE <string> <vector>)
]=])

# Each case: its name, the top-level list, the libraries' list, and the text the check must
# print; "fails" before the text when the check must fail.
set(case_names standard in_comment lower_case upper_case set_property set_property_append
    target_properties target_properties_standard compile_option top_flags msvc_forced
    forced_standard)

set(standard_top "${plain_top}")
set(standard_src "${standard_src}")
set(standard_fails FALSE)
set(standard_says "1 precompiled header lists, standard headers only")

set(in_comment_top "${plain_top}")
set(in_comment_src [=[
add_library(core STATIC a.cpp)
# Not target_precompile_headers(core PRIVATE editor/Editor.h), nor -include editor/Editor.h
target_precompile_headers(core PRIVATE <string>)
]=])
set(in_comment_fails FALSE)
set(in_comment_says "1 precompiled header lists, standard headers only")

set(lower_case_top "${plain_top}")
set(lower_case_src [=[
add_library(core STATIC a.cpp)
target_precompile_headers(core PRIVATE <string> editor/Editor.h)
]=])
set(lower_case_fails TRUE)
set(lower_case_says "core: editor/Editor.h")

set(upper_case_top "${plain_top}")
set(upper_case_src [=[
add_library(core STATIC a.cpp)
TARGET_PRECOMPILE_HEADERS(core PRIVATE <string> "editor/Editor.h")
]=])
set(upper_case_fails TRUE)
set(upper_case_says "core: editor/Editor.h")

set(set_property_top "${plain_top}")
set(set_property_src [=[
add_library(core STATIC a.cpp)
set_property(TARGET core PROPERTY PRECOMPILE_HEADERS editor/Editor.h)
]=])
set(set_property_fails TRUE)
set(set_property_says "core: editor/Editor.h")

set(set_property_append_top "${plain_top}")
set(set_property_append_src [=[
add_library(core STATIC a.cpp)
Set_Property(TARGET core APPEND
             PROPERTY PRECOMPILE_HEADERS <string> "${CMAKE_CURRENT_SOURCE_DIR}/editor/Editor.h")
]=])
set(set_property_append_fails TRUE)
set(set_property_append_says [=[core: ${CMAKE_CURRENT_SOURCE_DIR}/editor/Editor.h]=])

set(target_properties_top "${plain_top}")
set(target_properties_src [=[
add_library(core STATIC a.cpp)
set_target_properties(core PROPERTIES CXX_EXTENSIONS OFF
                      PRECOMPILE_HEADERS "<string>;editor/Editor.h" CXX_STANDARD 20)
]=])
set(target_properties_fails TRUE)
set(target_properties_says "core: editor/Editor.h")

set(target_properties_standard_top "${plain_top}")
set(target_properties_standard_src [=[
add_library(core STATIC a.cpp)
set_target_properties(core PROPERTIES PRECOMPILE_HEADERS "<string>;<vector>" CXX_STANDARD 20)
]=])
set(target_properties_standard_fails FALSE)
set(target_properties_standard_says "1 precompiled header lists, standard headers only")

set(compile_option_top "${plain_top}")
set(compile_option_src [=[
add_library(core STATIC a.cpp)
target_compile_options(core PRIVATE -include editor/Editor.h)
]=])
set(compile_option_fails TRUE)
set(compile_option_says "forced into every file: editor/Editor.h")

set(top_flags_top [=[
cmake_minimum_required(VERSION 3.25)
project(P CXX)
set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} -include${CMAKE_SOURCE_DIR}/src/editor/Editor.h")
add_subdirectory(src)
]=])
set(top_flags_src "${standard_src}")
set(top_flags_fails TRUE)
set(top_flags_says [=[forced into every file: ${CMAKE_SOURCE_DIR}/src/editor/Editor.h]=])

set(msvc_forced_top [=[
cmake_minimum_required(VERSION 3.25)
project(P CXX)
add_compile_options($<$<CXX_COMPILER_ID:MSVC>:/FIpch.h>)
add_subdirectory(src)
]=])
set(msvc_forced_src "${standard_src}")
set(msvc_forced_fails TRUE)
set(msvc_forced_says "forced into every file: pch.h")

set(forced_standard_top "${plain_top}")
set(forced_standard_src [=[
add_library(core STATIC a.cpp)
target_compile_options(core PRIVATE -include cstdint)
]=])
set(forced_standard_fails FALSE)
set(forced_standard_says "0 precompiled header lists, standard headers only")

set(case_files top CMakeLists.txt src src/CMakeLists.txt)
run_check_cases("The precompiled-header check misreads the lists")
