# Runs the program of docs/using.md in an empty folder and compares what it prints with
# consumer.out (the tree as read back from the form file it saved); its picture must be a PNG file
# and the form file must be where it says.
#   cmake -DPROGRAM=<consumer> -DEXPECTED=<consumer.out> -DWORK=<folder> -P run_consumer.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} consumer.png WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program ended with ${status}: ${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "the program printed\n${output}\ninstead of\n${expected}")
endif()
file(READ ${WORK}/consumer.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "consumer.png is not a PNG file")
endif()
file(STRINGS ${WORK}/consumer.png.vfm first LIMIT_COUNT 1)
if(NOT first STREQUAL "object SettingsForm: TForm")
  message(FATAL_ERROR "consumer.png.vfm does not start the form file: ${first}")
endif()
