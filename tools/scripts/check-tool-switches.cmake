# Fails when code outside the tools' own files and the tool table asks which tool is current: a
# switch over `currentTool` or a comparison with it. What differs between tools is a column of
# the tool table (editing/ToolTable.h, rows in commands/ToolRows.cpp), so that adding a tool is
# adding its row and its files under editing/tools/. Run as:
#   cmake -D SOURCE_DIR=<src> -P check-tool-switches.cmake
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/source-files.cmake)
set(failures "")

set(name "[A-Za-z_][A-Za-z0-9_]*")
set(path "(${name}(\\.|->|::))*")
all_source_files(files)
foreach(f ${files})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    if(rel MATCHES "^editing/tools/" OR rel MATCHES "^editing/ToolTable\\.(h|cpp)$" OR
       rel STREQUAL "commands/ToolRows.cpp")
        continue()
    endif()
    file(STRINGS ${f} lines)
    foreach(line ${lines})
        string(REPLACE ";" "," line "${line}")
        # A comment may name the member.
        string(REGEX REPLACE "//.*$" "" code "${line}")
        if(NOT code MATCHES "currentTool")
            continue()
        endif()
        if(code MATCHES "switch[ \t]*\\([^)]*currentTool" OR
           code MATCHES "currentTool[ \t]*(==|!=|<=|>=|<[^<]|>[^>])" OR
           code MATCHES "(==|!=|<=|>=|[^-<]<|[^->]>)[ \t]*${path}currentTool")
            list(APPEND failures "${rel}: ${line}")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "The current tool asked for outside its files and the tool table:\n${text}")
endif()
message(STATUS "Only the tools' files and the tool table ask which tool is current")
