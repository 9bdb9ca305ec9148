# Starts the program PROGRAM as a user would, with no display in its environment, and fails
# unless each start below ends by itself with its exit status and says what it should. Without a
# display the program must not fall back to a driver that shows nothing and run on unseen.
cmake_policy(VERSION 3.25)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{SDL_VIDEODRIVER})

# Each case: its arguments (joined by "|"), the exit status, a pattern of what it prints.
set(cases
    "--help@0@usage: korvel .*-sbs.*MAP\\.map.*GAME\\.grp"
    "-h@0@usage: korvel .*-sbs"
    "-sbs|-h@0@usage: korvel .*-sbs"
    "@1@korvel: no display is available"
    "-sbs|/no/such/folder/room.map@1@korvel: no display is available")
set(failures "")
foreach(c ${cases})
    string(REPLACE "@" ";" parts "${c}")
    list(GET parts 0 args)
    list(GET parts 1 status)
    list(GET parts 2 pattern)
    string(REPLACE "|" ";" args "${args}")
    execute_process(COMMAND ${PROGRAM} ${args} TIMEOUT 60 RESULT_VARIABLE rc
                    OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc STREQUAL status)
        list(APPEND failures "'${args}': ended with '${rc}', not ${status}")
    elseif(NOT "${out}${err}" MATCHES "${pattern}")
        list(APPEND failures "'${args}': printed '${out}${err}'")
    endif()
endforeach()
if(failures)
    string(REPLACE ";" "\n" failures "${failures}")
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "every start without a display ended as it should")
