# Runs an example program with ARGS in an empty folder WORK and compares what it prints with
# EXPECTED; each file named in PICTURES must then be a PNG file in WORK.
#   cmake -DPROGRAM=<program> -DARGS=<a;b> -DEXPECTED=<file.out> -DWORK=<folder> -DPICTURES=<a.png;b.png>
#         -P run_example.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} ${ARGS} WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program ended with ${status}: ${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "the program printed\n${output}\ninstead of\n${expected}")
endif()
foreach(picture ${PICTURES})
  file(READ ${WORK}/${picture} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${picture} is not a PNG file")
  endif()
endforeach()
