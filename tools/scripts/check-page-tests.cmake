# Fails when a command tests the current page, or returns early because of the map view shown.
# Where a key, a menu item or a button works is said by the row's context (pages, map views, the
# live 3D view, a tool, a selection layer) and by the page table's columns (what the shared keys
# do on the page), so the commands never look at which page is shown: they may change it
# (`currentPage = `) and ask the page table about it (`currentPageEntry`), nothing else. A test of
# the shown map view may choose what a command acts on (the plan's or the side view's hover),
# never whether it acts: `if (!onPlanView(...)) return;` is refused. The command table's own
# lookup, which evaluates the context column, reads the page; so do the toolbar's and the menu
# bar's builders and the rules that grey their items, which lay out and offer each page's chrome
# rather than act on it. Run as:
#   cmake -D SOURCE_DIR=<src> -P check-page-tests.cmake
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/source-files.cmake)
set(failures "")

source_files_of(files commands)
foreach(f ${files})
    get_filename_component(name ${f} NAME)
    if(name MATCHES "^(CommandTable|ToolbarButtons|MenuBar|EnablingRules)\\.cpp$")
        continue()
    endif()
    file(STRINGS ${f} lines)
    # The condition of an `if` that tests the shown map view, carried to the next line while the
    # statement has not ended, so that a guard split over two lines is seen too.
    set(viewTest "(onMapPage|onPlanView|onSideView)[ \t]*\\(|shownMapView[ \t]*\\([^)]*\\)[ \t]*[!=]=")
    set(openIf "")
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
        set(statement "${openIf} ${code}")
        if(statement MATCHES "if[ \t]*\\(" AND statement MATCHES "${viewTest}"
           AND statement MATCHES "\\)[ \t]*return[ \t]*,")
            list(APPEND failures "${f}: ${line} (a map-view guard: say where the row works in its context)")
        endif()
        if(code MATCHES "if[ \t]*\\(" AND NOT code MATCHES "[,{}][ \t]*$")
            set(openIf "${code}")
        else()
            set(openIf "")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Commands that test the current page:\n${text}")
endif()
message(STATUS "No command tests the current page")
