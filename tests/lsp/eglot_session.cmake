# Emacs with Eglot drives a session on a copy of an add-on (eglot_session.el), in batch mode,
# with what check reports on it to compare against.
#   -DEMACS=... -DTOOL=... -DSETUP=docs/editors/eglot.el -DADDON=<add-on folder> -DWORK=<scratch folder>
#   -DSCRIPT=eglot_session.el
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${ADDON} DESTINATION ${WORK})
get_filename_component(name ${ADDON} NAME)
set(file ${WORK}/${name}/res/onlinefileconfig.xml)
execute_process(COMMAND ${TOOL} check ${WORK}/${name} --format=json OUTPUT_FILE ${WORK}/check.json)
set(ENV{REZ_TOOL} ${TOOL})
set(ENV{REZ_SETUP} ${SETUP})
set(ENV{REZ_FILE} ${file})
set(ENV{REZ_CHECK_JSON} ${WORK}/check.json)
set(ENV{HOME} ${WORK})
# Debian's site start-up files stay: they put the elpa packages, Eglot among them, on the load path.
execute_process(COMMAND ${EMACS} --batch --no-init-file -l ${SCRIPT}
                RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
if(NOT exit_code EQUAL 0)
    message(FATAL_ERROR "Emacs's session failed (${exit_code}):\n${output}\n${errors}")
endif()
message(STATUS "${output}")
file(REMOVE_RECURSE ${WORK})
