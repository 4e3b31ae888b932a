# Neovim drives a session on a copy of an add-on (neovim_session.lua), with what check reports
# on it to compare against.
#   -DNVIM=... -DTOOL=... -DSETUP=docs/editors/neovim.lua -DADDON=<add-on folder> -DWORK=<scratch folder>
#   -DSCRIPT=neovim_session.lua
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
set(ENV{XDG_STATE_HOME} ${WORK}/state)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
execute_process(COMMAND ${NVIM} --headless --clean -n -i NONE -c "luafile ${SCRIPT}"
                RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
if(NOT exit_code EQUAL 0)
    message(FATAL_ERROR "Neovim's session failed (${exit_code}):\n${output}\n${errors}")
endif()
