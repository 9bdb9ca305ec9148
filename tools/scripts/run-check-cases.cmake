# The runner of a check's own cases: each case is written as files into a folder of its own
# under WORK_DIR, the check script CHECK is run on that folder (as ROOT_DIR), and the run must
# fail exactly where the case says and print the text it names.
#
# The caller sets case_names, and for each case <name>_fails (TRUE or FALSE), <name>_says and
# one variable <name>_<part> per file; case_files pairs each part with the file it is written
# to ("run run.sh test test.sh"). `misreads` heads the failure message.
function(run_check_cases misreads)
    set(failures "")
    foreach(name IN LISTS case_names)
        set(dir "${WORK_DIR}/${name}")
        file(REMOVE_RECURSE "${dir}")
        set(files ${case_files})
        while(files)
            list(POP_FRONT files part path)
            file(WRITE "${dir}/${path}" "${${name}_${part}}")
        endwhile()
        execute_process(COMMAND "${CMAKE_COMMAND}" -D "ROOT_DIR=${dir}" -P "${CHECK}"
                        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
        string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}${err}")
        set(failed FALSE)
        if(NOT result EQUAL 0)
            set(failed TRUE)
        endif()
        if(NOT failed STREQUAL "${${name}_fails}")
            list(APPEND failures "${name}: the check failed=${failed}, expected ${${name}_fails}: ${said}")
        endif()
        string(FIND "${said}" "${${name}_says}" at)
        if(at EQUAL -1)
            list(APPEND failures "${name}: the check did not say '${${name}_says}': ${said}")
        endif()
    endforeach()
    if(failures)
        string(REPLACE ";" "\n  " failures "${failures}")
        message(FATAL_ERROR "${misreads}:\n  ${failures}")
    endif()
endfunction()
