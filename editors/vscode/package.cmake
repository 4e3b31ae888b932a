# Packs the extension: its files in a folder of their own with the npm packages of the lock
# file, vsce's .vsix of that, then the same files again in a ZIP of fixed order, times and
# modes (repack.py), so that the .vsix depends on its inputs only.
#   -DSOURCE=editors/vscode -DPROJECT_SOURCE -DSTAGE -DOUTPUT=<.vsix> -DNPM -DNODE -DPYTHON
#   [-DSHIPPED_TOOL]
function(run_in folder)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${folder} RESULT_VARIABLE failed
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
        message(FATAL_ERROR "${ARGN} failed:\n${output}")
    endif()
endfunction()

# The packages are fetched again only when the lock file changes.
set(lock ${SOURCE}/package-lock.json)
set(installed_lock ${STAGE}/node_modules/.installed-lock.json)
set(fresh_packages ON)
if(EXISTS ${installed_lock})
    file(SHA256 ${lock} wanted)
    file(SHA256 ${installed_lock} have)
    if(wanted STREQUAL have)
        set(fresh_packages OFF)
    endif()
endif()
if(fresh_packages)
    file(REMOVE_RECURSE ${STAGE})
else()
    file(GLOB old LIST_DIRECTORIES true ${STAGE}/*)
    list(REMOVE_ITEM old ${STAGE}/node_modules)
    file(REMOVE_RECURSE ${old} ${STAGE}/.vscodeignore)
endif()
file(MAKE_DIRECTORY ${STAGE}/schema)
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json ${SOURCE}/README.md ${SOURCE}/.vscodeignore
          ${SOURCE}/src DESTINATION ${STAGE})
file(COPY ${PROJECT_SOURCE}/LICENSE DESTINATION ${STAGE})
file(COPY ${PROJECT_SOURCE}/schema/onlinefileconfig.xsd DESTINATION ${STAGE}/schema)
if(SHIPPED_TOOL)
    file(WRITE ${STAGE}/tool.json "{ \"path\": \"${SHIPPED_TOOL}\" }\n")
endif()

if(fresh_packages)
    run_in(${STAGE} ${NPM} ci --no-audit --no-fund --loglevel=error)
    file(COPY_FILE ${lock} ${installed_lock})
endif()

set(packed ${STAGE}/../vsce.vsix)
run_in(${STAGE} ${NODE} ${STAGE}/node_modules/@vscode/vsce/vsce package --allow-missing-repository
       --out ${packed})

# vsce stamps the time of packing on its own files: the same bytes again, at a fixed time.
run_in(${STAGE} ${PYTHON} ${SOURCE}/repack.py ${packed} ${OUTPUT})
