# Fails unless README holds SETUP's text word for word.  -DREADME=... -DSETUP=...
file(READ ${README} readme)
file(READ ${SETUP} setup)
string(FIND "${readme}" "${setup}" at)
if(at LESS 0)
    message(FATAL_ERROR "${README} does not show ${SETUP} as it is")
endif()
