# Runs the standard controls example in an empty folder and compares what it prints (the state of
# every control after each step of input) with standard_controls.out; each picture it names must
# be a PNG file in that folder.
#   cmake -DPROGRAM=<standard_controls> -DEXPECTED=<standard_controls.out> -DWORK=<folder> -P run_standard_controls.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program ended with ${status}: ${errors}")
endif()
# The pictures are named with the folder they went to; the expected output names them without.
string(REPLACE "${WORK}/" "" printed "${output}")
file(READ ${EXPECTED} expected)
if(NOT printed STREQUAL expected)
  message(FATAL_ERROR "the program printed\n${printed}\ninstead of\n${expected}")
endif()
foreach(picture standard_controls_edit.png standard_controls_list.png standard_controls_checks.png)
  if(NOT EXISTS ${WORK}/${picture})
    message(FATAL_ERROR "${picture} was not written")
  endif()
  file(READ ${WORK}/${picture} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${picture} is not a PNG file")
  endif()
endforeach()

# A folder that cannot take the pictures ends the program with a message naming the file.
execute_process(COMMAND ${PROGRAM} ${WORK}/missing/folder RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
string(FIND "${errors}" "cannot write ${WORK}/missing/folder/standard_controls_edit.png: " at)
if(status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "writing into a missing folder ended with ${status}: ${errors}")
endif()
