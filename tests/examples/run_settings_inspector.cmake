# Runs the settings inspector in an empty folder:
#  - a scripted session on a copy of the sample settings: what it prints must be session.out, the
#    file it saved session_saved.ini, and each picture it names a PNG file; its last edit is not
#    saved, so it ends with status 1, names that setting and leaves session_recovered.ini;
#  - a save refused (a read-only file) or failed (a file size limit): said so, status 1, the file
#    untouched, no temporary file left, the edits in a recovery file or named as lost;
#  - a failed save followed by a good one: status 0;
#  - temporary files of a killed save removed at the start, and nothing else;
#  - a file with lone CR line ends, a byte-order mark and a control character in a key: listed
#    with the character escaped;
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
set(expected "settings_inspector: settings.ini: these edits were not saved:\n  [display] show_toolbar = false\n"
  "settings_inspector: the file with these edits is in settings.ini.recovered\n")
string(CONCAT expected ${expected})
if(NOT status EQUAL 1 OR NOT errors STREQUAL expected)
  message(FATAL_ERROR "the session ended with ${status}: ${errors}")
endif()
file(READ ${WORK}/settings.ini.recovered recovered)
file(READ ${DATA}/session_recovered.ini expected)
if(NOT recovered STREQUAL expected)
  message(FATAL_ERROR "the session recovered\n${recovered}\ninstead of\n${expected}")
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

# A toggle and a save that cannot go through.
file(WRITE ${WORK}/toggle_save.script "glyph \"display/show_toolbar\"\nsave\n")
function(expect_unsaved name status output errors reason recovered)
  string(REPLACE "\n" ";" lines "${output}")
  if(NOT status EQUAL 1 OR NOT lines STREQUAL "[display] show_toolbar = false;not saved: ${reason};")
    message(FATAL_ERROR "${name}: status ${status}, printed \"${output}\"")
  endif()
  if(NOT errors MATCHES "these edits were not saved:\n  \\[display\\] show_toolbar = false\n.*${recovered}")
    message(FATAL_ERROR "${name}: reported \"${errors}\"")
  endif()
  file(READ ${WORK}/${name}/settings.ini after)
  file(READ ${SAMPLE} before)
  file(GLOB left ${WORK}/${name}/*inspector-save*)
  if(NOT after STREQUAL before OR left)
    message(FATAL_ERROR "${name}: the file was changed or a temporary file was left: ${left}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${WORK}/readonly)
file(COPY_FILE ${SAMPLE} ${WORK}/readonly/settings.ini)
file(CHMOD ${WORK}/readonly/settings.ini PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
execute_process(COMMAND ${PROGRAM} settings.ini --script ../toggle_save.script WORKING_DIRECTORY ${WORK}/readonly
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
expect_unsaved(readonly "${status}" "${output}" "${errors}" "cannot replace settings.ini: it is read-only"
  "the file with these edits is in settings.ini.recovered\n")

# Under a file size limit below the file's size the write fails instead of killing the program;
# the recovery file cannot be written either.
file(MAKE_DIRECTORY ${WORK}/limited)
file(COPY_FILE ${SAMPLE} ${WORK}/limited/settings.ini)
execute_process(COMMAND sh -c "ulimit -f 1 && exec \"$0\" settings.ini --script ../toggle_save.script" ${PROGRAM}
  WORKING_DIRECTORY ${WORK}/limited RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
expect_unsaved(limited "${status}" "${output}" "${errors}" "cannot write a new copy of settings.ini: File too large"
  "cannot write settings.ini.recovered: File too large: the edits are lost\n")
if(EXISTS ${WORK}/limited/settings.ini.recovered)
  message(FATAL_ERROR "a partial recovery file was left")
endif()

# A save that fails (the file would pass the size limit) and then one that goes through: status 0.
string(REPEAT "x" 3000 long)
file(WRITE ${WORK}/fail_then_save.script "click \"account/user\"\ntype \"${long}\"\nkey Enter\nsave\n"
  "click \"account/user\"\ntype \"bob\"\nkey Enter\nsave\n")
file(MAKE_DIRECTORY ${WORK}/retried)
file(COPY_FILE ${SAMPLE} ${WORK}/retried/settings.ini)
execute_process(COMMAND sh -c "ulimit -f 4 && exec \"$0\" settings.ini --script ../fail_then_save.script" ${PROGRAM}
  WORKING_DIRECTORY ${WORK}/retried RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(expected "[account] user = ${long}\nnot saved: cannot write a new copy of settings.ini: File too large\n"
  "[account] user = bob\nsaved settings.ini\n")
string(CONCAT expected ${expected})
file(READ ${WORK}/retried/settings.ini after)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected OR NOT errors STREQUAL "" OR NOT after MATCHES "\nuser = bob\n")
  message(FATAL_ERROR "a failed save and a good one ended with ${status}, printing \"${output}\" and \"${errors}\"")
endif()

# What a killed save left is removed at the next start; a name that only looks alike stays.
file(MAKE_DIRECTORY ${WORK}/stale)
file(COPY_FILE ${SAMPLE} ${WORK}/stale/settings.ini)
file(WRITE ${WORK}/stale/settings.ini.inspector-save-Killed "[display]\n")
file(WRITE ${WORK}/stale/settings.ini.inspector-save-kept "mine\n")
file(WRITE ${WORK}/stale/notes.ini.inspector-save-Killed "mine\n")
execute_process(COMMAND ${PROGRAM} settings.ini WORKING_DIRECTORY ${WORK}/stale
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
file(GLOB left RELATIVE ${WORK}/stale ${WORK}/stale/*)
list(SORT left)
if(NOT status EQUAL 0
   OR NOT errors STREQUAL "settings_inspector: removed settings.ini.inspector-save-Killed, left by a save that did not finish\n"
   OR NOT left STREQUAL "notes.ini.inspector-save-Killed;settings.ini;settings.ini.inspector-save-kept")
  message(FATAL_ERROR "the clean-up ended with ${status}, said \"${errors}\" and left ${left}")
endif()

# Lone CR line ends, a byte-order mark and an escape character in a key.
string(ASCII 27 escape)
string(ASCII 239 187 191 mark)
file(WRITE ${WORK}/cr.ini "${mark}[a]\rk${escape}[2J = v\r[b]\r")
execute_process(COMMAND ${PROGRAM} cr.ini WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output STREQUAL "[a]\n  k\\x1b[2J (text) = v\n[b]\n")
  message(FATAL_ERROR "the CR file ended with ${status}, printing \"${output}\" and \"${errors}\"")
endif()

file(WRITE ${WORK}/bad.script "show\n\nfrobnicate \"display/theme\"\nsave\n")
execute_process(COMMAND ${PROGRAM} settings.ini --script bad.script WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors STREQUAL "bad.script:3: error: unknown command \"frobnicate\"\n")
  message(FATAL_ERROR "the bad script ended with ${status}: ${errors}")
endif()
