# The 32-bit tool under Wine writes a page of bounded size for an icon.rcc of a few KiB whose one
# resource expands to 63 MiB, named by five entries each spelling its path otherwise: every one
# of them is named, none embedded.
#   -DWINE=wine -DTOOL=<onlinefileconfig.exe> -DRCC=<the host's rcc> -DWORK=<scratch folder>
include(${CMAKE_CURRENT_LIST_DIR}/../support/run.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/source ${WORK}/addon/res)
# An image as the page would show it: an SVG, by its first bytes.
string(REPEAT " " 66060288 expanded)
file(WRITE ${WORK}/source/a.svg "<svg xmlns=\"http://www.w3.org/2000/svg\">${expanded}</svg>")
unset(expanded)
file(WRITE ${WORK}/source/icon.qrc "<RCC><qresource prefix=\"/\"><file>a.svg</file></qresource></RCC>\n")
rez_run(${RCC} -binary --compress-algo zlib --compress 9 --threshold 0 ${WORK}/source/icon.qrc
        -o ${WORK}/addon/res/icon.rcc)
file(REMOVE_RECURSE ${WORK}/source)
file(SIZE ${WORK}/addon/res/icon.rcc bundle_size)
if(bundle_size GREATER 65536)
    message(FATAL_ERROR "the bundle takes ${bundle_size} bytes, expected at most 64 KiB")
endif()
set(entries "")
set(index 0)
foreach(spelt ":/a.svg" ":a.svg" "://a.svg" ":///a.svg" ":/./a.svg")
    string(APPEND entries "    <e${index} suffix=\"e${index}\" svgPath=\"${spelt}\"/>\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${WORK}/addon/res/onlinefileconfig.xml
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<onlinefileconfig>\n  <types>\n${entries}  </types>\n</onlinefileconfig>\n")
rez_run(${WINE} ${TOOL} preview ${WORK}/addon -o ${WORK}/preview.html)
file(SIZE ${WORK}/preview.html page_size)
if(page_size GREATER 262144)
    message(FATAL_ERROR "the page takes ${page_size} bytes, expected at most 256 KiB")
endif()
file(READ ${WORK}/preview.html page)
# Once a figure: the placeholder's own text (the needle holds no ";", which would split a list).
string(REGEX MATCHALL "over 2 MB once expanded: not shown</span>" named "${page}")
list(LENGTH named count)
if(NOT count EQUAL 5)
    message(FATAL_ERROR "the page names the resource ${count} times, expected 5:\n${page}")
endif()
