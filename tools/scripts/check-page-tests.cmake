# Fails when a command tests the current page. What a key, a menu item or a button does on a page
# is said by the command table's context column (which pages a row applies on) and by the page
# table's columns (what the shared keys do on the page), so the commands never look at which
# page is shown: they may change it (`currentPage = `) and ask the page table about it
# (`currentPageEntry`), nothing else. The command table's own lookup, which evaluates the
# context column, reads the page; so do the toolbar's and the menu bar's builders, which lay out
# each page's chrome rather than act on it. Run as:
#   cmake -D SOURCE_DIR=<src> -P check-page-tests.cmake
cmake_policy(SET CMP0007 NEW)
set(failures "")

file(GLOB_RECURSE files ${SOURCE_DIR}/commands/*.h ${SOURCE_DIR}/commands/*.cpp)
foreach(f ${files})
    get_filename_component(name ${f} NAME)
    if(name MATCHES "^(CommandTable|ToolbarButtons|MenuBar)\\.cpp$")
        continue()
    endif()
    file(STRINGS ${f} lines)
    foreach(line ${lines})
        string(REPLACE ";" "," line "${line}")
        # Comments may name the page.
        string(REGEX REPLACE "//.*$" "" code "${line}")
        # Changing the page and the page table's entry are not tests.
        string(REGEX REPLACE "currentPageEntry" "" code "${code}")
        string(REGEX REPLACE "currentPage[ \t]*=[^=]" "" code "${code}")
        if(code MATCHES "currentPage")
            list(APPEND failures "${f}: ${line}")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Commands that test the current page:\n${text}")
endif()
message(STATUS "No command tests the current page")
