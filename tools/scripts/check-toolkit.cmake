# Fails when a file of the toolkit (ui/) includes a folder above it (app, pages, editing, editor,
# commands, script, views, view3d) or the SDL backend: the toolkit takes its values from the
# pages that own its widgets. Run as: cmake -D SOURCE_DIR=<src> -P check-toolkit.cmake
set(above app pages editing editor commands script views view3d)

set(failures "")
file(GLOB_RECURSE files ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp)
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
