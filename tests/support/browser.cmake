# Debian's Chromium, its driver and Debian's Python with selenium, for the tests that drive a
# page headless: REZ_CHROMIUM, REZ_CHROMEDRIVER, REZ_DEBIAN_PYTHON, and rez_has_browser (ON when
# all are there).
find_program(REZ_CHROMIUM chromium PATHS /usr/bin NO_DEFAULT_PATH)
find_program(REZ_CHROMEDRIVER chromedriver PATHS /usr/bin NO_DEFAULT_PATH)
find_program(REZ_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(rez_has_browser OFF)
if(REZ_CHROMIUM AND REZ_CHROMEDRIVER AND REZ_DEBIAN_PYTHON)
    execute_process(COMMAND ${REZ_DEBIAN_PYTHON} -c "import selenium" RESULT_VARIABLE rez_no_selenium
                    OUTPUT_QUIET ERROR_QUIET)
    if(rez_no_selenium EQUAL 0)
        set(rez_has_browser ON)
    endif()
endif()
