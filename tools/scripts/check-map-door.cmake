# Fails when code could write the document's map other than through an open edit: the document
# must hand out its map read-only (a writable one only to MapEdit and the tests' access), code
# outside the model may not cast the constness away nor reach the tests' access, and the copies
# an edit keeps for its rollback stay inside map/. Run as:
#   cmake -D SOURCE_DIR=<src> -P check-map-door.cmake
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/source-files.cmake)
set(failures "")
all_source_files(files)

# The document: read-only accessors, and no friends but the edit and the tests' access.
set(doc ${SOURCE_DIR}/map/Document.h)
file(STRINGS ${doc} lines)
foreach(line ${lines})
    if(line MATCHES "^[ \t]*(static[ \t]+)?(korvel::)?(MapStore|UndoSnapshot|MapContent)[ \t]*[&*]")
        list(APPEND failures "${doc}: hands out a writable map: ${line}")
    endif()
    if(line MATCHES "friend" AND NOT line MATCHES "friend (class MapEdit|struct DocumentAccess);")
        list(APPEND failures "${doc}: ${line}")
    endif()
endforeach()

foreach(f ${files})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    string(REGEX MATCH "^[^/]+" folder ${rel})
    file(STRINGS ${f} lines)
    foreach(line ${lines})
        string(REPLACE ";" "," line "${line}")
        # The rollback copies are the edit's own.
        if(line MATCHES "#[ \t]*include[ \t]*\"map/(MapBackup|MapCopy)\\.h\"" AND
           NOT folder STREQUAL "map")
            list(APPEND failures "${f}: ${line}")
        endif()
        if(folder STREQUAL "map" OR folder STREQUAL "geometry")
            continue()
        endif()
        if(line MATCHES "DocumentAccess")
            list(APPEND failures "${f}: the tests' access to the document: ${line}")
        endif()
        if(line MATCHES "(const_cast|reinterpret_cast|bit_cast)" AND
           line MATCHES "(MapStore|MapContent|UndoSnapshot|map\\(\\)|undo\\(\\))")
            list(APPEND failures "${f}: casts the map writable: ${line}")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Ways to write the map other than through an edit:\n${text}")
endif()
message(STATUS "The map is written only through open edits")
