# Fails when a folder above the views includes one above it in the layer order, bottom to top:
#   editor    the Editor aggregate, the states it embeds and the small services every layer calls
#   editing   tools, prompts, drags, picking, the cursor
#   commands  the command table's lookups and the handlers
#   script    the script compiler and runner
#   pages     one file pair per page
#   app       frame loop, start-up, the command rows, toolbar buttons, chrome, input routing
# A folder may include only the folders below it, so no two of them include each other. Run as:
#   cmake -D SOURCE_DIR=<src> -P check-upper-layers.cmake
set(order editor editing commands script pages app)
include(${CMAKE_CURRENT_LIST_DIR}/source-files.cmake)

set(failures "")
list(LENGTH order count)
math(EXPR last "${count} - 1")
foreach(at RANGE ${last})
    list(GET order ${at} layer)
    source_files_of(files ${layer})
    foreach(f ${files})
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
        file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            if(line MATCHES "#[ \t]*include[ \t]*[\"<](([^\"/>]+)/[^\">]+)")
                list(FIND order ${CMAKE_MATCH_2} target)
                if(target GREATER at)
                    list(APPEND failures "${rel}: ${line}")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Includes from a layer into one above it:\n${text}")
endif()
message(STATUS "Each layer above the views includes only the layers below it")
