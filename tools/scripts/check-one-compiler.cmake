# Fails unless ./run.sh builds the program with the compilers ./test.sh builds and tests with:
# a fault one compiler's code shows and the other's hides (the order in which a call's arguments
# are evaluated, say) would otherwise reach only the program people run.
#
# What counts is the command that configures the build (cmake -S ...), with its continuation
# lines joined: a compiler named in a comment or in any other command builds nothing. Every
# configure command of a script must name the same compilers. ROOT_DIR is the folder holding the
# two scripts.
cmake_policy(VERSION 3.25)
set(failures "")

# The configure commands of a shell script, one element each.
function(configure_commands path out)
    file(READ "${path}" text)
    string(REGEX REPLACE "\\\\\r?\n" " " text "${text}")
    # CMake's lists split at ';' (outside brackets) and read backslashes: neither matters to a
    # compiler's name. The shell's ';', '&&' and '||' end a command as a line end does.
    string(REPLACE "\\" " " text "${text}")
    string(REPLACE "[" " " text "${text}")
    string(REPLACE "]" " " text "${text}")
    string(REPLACE ";" "\n" text "${text}")
    string(REPLACE "&&" "\n" text "${text}")
    string(REPLACE "||" "\n" text "${text}")
    string(REGEX REPLACE "\r?\n" ";" lines "${text}")
    set(commands "")
    foreach(line IN LISTS lines)
        # A '#' that starts a word starts a comment; "$#" and "${#name}" do not.
        string(REGEX REPLACE "(^|[ \t])#.*$" "\\1" line "${line}")
        if(line MATCHES "^[ \t]*(exec[ \t]+)?([^ \t]*/)?cmake[ \t](.*[ \t])?-S")
            list(APPEND commands "${line}")
        endif()
    endforeach()
    set(${out} "${commands}" PARENT_SCOPE)
endfunction()

foreach(script run.sh test.sh)
    set(path "${ROOT_DIR}/${script}")
    if(NOT EXISTS "${path}")
        list(APPEND failures "${script} not found in '${ROOT_DIR}'")
        continue()
    endif()
    configure_commands("${path}" commands)
    if(NOT commands)
        list(APPEND failures "${script} configures no build (cmake -S ...)")
        continue()
    endif()
    foreach(command IN LISTS commands)
        foreach(language C CXX)
            if(NOT command MATCHES "-DCMAKE_${language}_COMPILER(:[A-Za-z]+)?=[\"']?([^ \t\"'>]+)")
                list(APPEND failures "${script}'s cmake -S command does not name its ${language} compiler (-DCMAKE_${language}_COMPILER)")
                continue()
            endif()
            set(compiler "${CMAKE_MATCH_2}")
            if(NOT DEFINED ${language}_${script})
                set(${language}_${script} "${compiler}")
            elseif(NOT compiler STREQUAL "${${language}_${script}}")
                list(APPEND failures "${script} configures with both ${${language}_${script}} and ${compiler}")
            endif()
        endforeach()
    endforeach()
endforeach()
foreach(language C CXX)
    if(DEFINED ${language}_run.sh AND DEFINED ${language}_test.sh
       AND NOT "${${language}_run.sh}" STREQUAL "${${language}_test.sh}")
        list(APPEND failures "run.sh builds with ${${language}_run.sh} but test.sh tests ${${language}_test.sh}")
    endif()
endforeach()
if(failures)
    list(REMOVE_DUPLICATES failures)
    string(REPLACE ";" "\n  " failures "${failures}")
    message(FATAL_ERROR "The program and its tests are built apart:\n  ${failures}")
endif()
message(STATUS "run.sh and test.sh both build with ${CXX_run.sh}")
