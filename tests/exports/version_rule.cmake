# Holds the rule by which builds between releases tell themselves apart: while CHANGELOG names
# changes as "## Unreleased", the project's version is above every released one (the first change
# after a release raised it); without that section it is the newest release. The extension's
# manifest carries the project's version.
# Input: -DVERSION=project version -DCHANGELOG=file -DMANIFEST=package.json
file(STRINGS ${CHANGELOG} headings REGEX "^## ")
set(unreleased OFF)
set(newest "")
foreach(heading IN LISTS headings)
    if(heading MATCHES "^## Unreleased$")
        set(unreleased ON)
    elseif(heading MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+)( |$)")
        if(newest STREQUAL "" OR CMAKE_MATCH_1 VERSION_GREATER newest)
            set(newest ${CMAKE_MATCH_1})
        endif()
    else()
        message(FATAL_ERROR "${CHANGELOG}: heading \"${heading}\" is neither \"## Unreleased\" nor a version")
    endif()
endforeach()
if(newest STREQUAL "")
    message(FATAL_ERROR "${CHANGELOG} names no released version")
endif()

if(unreleased AND NOT VERSION VERSION_GREATER newest)
    message(FATAL_ERROR "CHANGELOG has unreleased changes but the project's version ${VERSION} is not "
                        "above the released ${newest}: raise it in the top-level project()")
endif()
if(NOT unreleased AND NOT VERSION VERSION_EQUAL newest)
    message(FATAL_ERROR "CHANGELOG has no unreleased changes, so the project's version ${VERSION} "
                        "must be the newest released one, ${newest}")
endif()

file(READ ${MANIFEST} manifest)
string(JSON manifest_version GET "${manifest}" version)
if(NOT manifest_version STREQUAL VERSION)
    message(FATAL_ERROR "${MANIFEST} has version ${manifest_version}, the project ${VERSION}")
endif()
message(STATUS "version ${VERSION} follows the CHANGELOG (newest release ${newest})")
