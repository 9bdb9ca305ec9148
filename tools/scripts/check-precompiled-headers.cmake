# Fails when a library of the program parses a header of the project once for all its files: a
# file that uses that header without including it would then build, and break wherever the
# header is not precompiled. Only standard headers (<name>) may be precompiled. Run as:
#   cmake -D SOURCE_DIR=<src> -P check-precompiled-headers.cmake
cmake_policy(SET CMP0007 NEW)
set(list_file ${SOURCE_DIR}/CMakeLists.txt)
if(NOT EXISTS ${list_file})
    message(FATAL_ERROR "No ${list_file} to read")
endif()
file(READ ${list_file} text)
# Comments may name anything.
string(REGEX REPLACE "#[^\n]*" "" text "${text}")
string(REGEX MATCHALL "target_precompile_headers[ \t\n]*\\([^)]*\\)" calls "${text}")
set(failures "")
foreach(call ${calls})
    string(REGEX REPLACE "^target_precompile_headers[ \t\n]*\\(|\\)$" "" args "${call}")
    string(REGEX REPLACE "[ \t\n]+" ";" args "${args}")
    list(REMOVE_ITEM args "" PRIVATE PUBLIC INTERFACE)
    # The first word names the target.
    list(POP_FRONT args target)
    foreach(header ${args})
        if(NOT header MATCHES "^<[A-Za-z0-9_]+>$")
            list(APPEND failures "${target}: ${header}")
        endif()
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n" shown)
    message(FATAL_ERROR "Headers other than the standard library's precompiled:\n${shown}")
endif()
list(LENGTH calls count)
message(STATUS "${count} precompiled header lists, standard headers only")
