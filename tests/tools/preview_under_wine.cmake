# The Windows build of the tool makes the sample's page under Wine, with the Qt the DLL runs
# with: every entry has its card and every icon it names is shown, the add-on's icon.rcc read
# through that Qt's resource system, and each distinct image is embedded once.
#   -DWINE=wine -DTOOL=<onlinefileconfig.exe> -DFOLDER=<sample add-on> -DWORK=<scratch folder>
#   -DCARDS=N -DICONS=N -DIMAGES=N
include(${CMAKE_CURRENT_LIST_DIR}/../support/run.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
rez_run(${WINE} ${TOOL} preview ${FOLDER} -o ${WORK}/preview.html)
file(READ ${WORK}/preview.html page)
foreach(counted "<article class=\"card\":${CARDS}" " data-state=\"shown\":${ICONS}" " data-state=\"missing\":0"
                "Content-Security-Policy\" content=\"default-src 'none':1" "data:image/:${IMAGES}")
    string(FIND "${counted}" ":" colon REVERSE)
    string(SUBSTRING "${counted}" 0 ${colon} what)
    math(EXPR after "${colon} + 1")
    string(SUBSTRING "${counted}" ${after} -1 expected)
    string(REGEX MATCHALL "${what}" found "${page}")
    list(LENGTH found count)
    if(NOT count EQUAL expected)
        message(FATAL_ERROR "the page holds ${count} times ${what}, expected ${expected}")
    endif()
endforeach()
