# Fails when a file of the views' folders (views/, view3d/) includes a folder above them: the
# editor object, the editing, the commands, the pages, the scripts or the application. Run as:
# cmake -D SOURCE_DIR=<src> -P check-views-layer.cmake
set(above editor editing commands pages script app)
include(${CMAKE_CURRENT_LIST_DIR}/source-files.cmake)

set(failures "")
foreach(layer views view3d)
    source_files_of(files ${layer})
    foreach(f ${files})
        file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            if(line MATCHES "#[ \t]*include[ \t]*[\"<]([^\"/>]+)/")
                list(FIND above ${CMAKE_MATCH_1} at)
                if(NOT at EQUAL -1)
                    list(APPEND failures "${f}: ${line}")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Includes from the views into a layer above them:\n${text}")
endif()
message(STATUS "The views' folders include nothing above them")
