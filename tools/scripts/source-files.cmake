# The source files a check reads. A check that finds no files passes without having looked at
# anything, so a wrong SOURCE_DIR, a folder name spelt wrong or a list that arrived as one item
# stops the check here with the folder it could not read.

# The .h and .cpp files under each of the folders named after `out`; fails on a folder with none.
function(source_files_of out)
    if(NOT IS_DIRECTORY "${SOURCE_DIR}")
        message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
    endif()
    if(ARGC LESS 2)
        message(FATAL_ERROR "No folders named to read")
    endif()
    set(all "")
    foreach(folder ${ARGN})
        file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
        if(NOT files)
            message(FATAL_ERROR "No .h or .cpp files in '${SOURCE_DIR}/${folder}': nothing to check")
        endif()
        list(APPEND all ${files})
    endforeach()
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# The .h and .cpp files of the whole source tree; fails when it holds none.
function(all_source_files out)
    if(NOT IS_DIRECTORY "${SOURCE_DIR}")
        message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
    endif()
    file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
    if(NOT files)
        message(FATAL_ERROR "No .h or .cpp files under '${SOURCE_DIR}': nothing to check")
    endif()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
