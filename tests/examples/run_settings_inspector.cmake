# Runs the settings inspector in an empty folder:
#  - a scripted session on a copy of the sample settings: what it prints must be session.out, the
#    file it saved session_saved.ini, and each picture it names a PNG file;
#  - a malformed settings file: refused with its line and reason, status 1, the file untouched;
#  - a file that is not there: status 1 and the reason;
#  - a script line that cannot be run: refused with its place, status 2.
#   cmake -DPROGRAM=<settings_inspector> -DDATA=<this folder>/settings_inspector -DSAMPLE=<sample.ini>
#         -DWORK=<folder> -P run_settings_inspector.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

configure_file(${SAMPLE} ${WORK}/settings.ini COPYONLY)
execute_process(COMMAND ${PROGRAM} settings.ini --script ${DATA}/session.script --out ${WORK} WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the session ended with ${status}: ${errors}")
endif()
file(READ ${DATA}/session.out expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "the session printed\n${output}\ninstead of\n${expected}")
endif()
file(READ ${WORK}/settings.ini saved)
file(READ ${DATA}/session_saved.ini expected)
if(NOT saved STREQUAL expected)
  message(FATAL_ERROR "the session saved\n${saved}\ninstead of\n${expected}")
endif()
foreach(picture inspector_start.png inspector_picklist.png inspector_prompt.png inspector_edited.png)
  if(NOT EXISTS ${WORK}/${picture})
    message(FATAL_ERROR "${picture} was not written")
  endif()
  file(READ ${WORK}/${picture} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${picture} is not a PNG file")
  endif()
endforeach()

configure_file(${DATA}/malformed.ini ${WORK}/malformed.ini COPYONLY)
execute_process(COMMAND ${PROGRAM} malformed.ini --script ${DATA}/session.script WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(expected "settings_inspector: malformed.ini:9: key \"expand_tabs\" (bool): \"sometimes\" is neither true nor false\n")
if(NOT status EQUAL 1 OR NOT errors STREQUAL expected OR NOT output STREQUAL "")
  message(FATAL_ERROR "the malformed file ended with ${status}, printing \"${output}\" and \"${errors}\"")
endif()
file(READ ${WORK}/malformed.ini after)
file(READ ${DATA}/malformed.ini before)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "the malformed file was changed")
endif()

execute_process(COMMAND ${PROGRAM} missing.ini WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT errors STREQUAL "settings_inspector: cannot read missing.ini: No such file or directory\n")
  message(FATAL_ERROR "the missing file ended with ${status}: ${errors}")
endif()

file(WRITE ${WORK}/bad.script "show\n\nfrobnicate \"display/theme\"\nsave\n")
execute_process(COMMAND ${PROGRAM} settings.ini --script bad.script WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors STREQUAL "bad.script:3: error: unknown command \"frobnicate\"\n")
  message(FATAL_ERROR "the bad script ended with ${status}: ${errors}")
endif()
