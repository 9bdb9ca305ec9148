# Fails when a file of the toolkit (ui/) includes a folder above it (app, pages, editing, editor,
# commands, script, views, view3d) or the SDL backend: the toolkit takes its values from the
# pages that own its widgets. Run as: cmake -D SOURCE_DIR=<src> -P check-toolkit.cmake
set(above app pages editing editor commands script views view3d)
include(${CMAKE_CURRENT_LIST_DIR}/source-files.cmake)

set(failures "")
source_files_of(files ui)
foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
        if(line MATCHES "#[ \t]*include[ \t]*[\"<]platform/sdl/")
            list(APPEND failures "${f}: ${line}")
        elseif(line MATCHES "#[ \t]*include[ \t]*<SDL")
            list(APPEND failures "${f}: ${line}")
        elseif(line MATCHES "#[ \t]*include[ \t]*[\"<]([^\"/>]+)/")
            list(FIND above ${CMAKE_MATCH_1} at)
            if(NOT at EQUAL -1)
                list(APPEND failures "${f}: ${line}")
            endif()
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "The toolkit includes a folder above it:\n${text}")
endif()
message(STATUS "The toolkit includes nothing above it")
