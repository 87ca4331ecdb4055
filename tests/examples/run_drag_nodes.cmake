# Runs the drag-nodes example in an empty folder and compares what it prints (the tree before and
# after, and what each drag did) with drag_nodes.out; the picture must be a PNG file.
#   cmake -DPROGRAM=<drag_nodes> -DEXPECTED=<drag_nodes.out> -DWORK=<folder> -P run_drag_nodes.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program ended with ${status}: ${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "the program printed\n${output}\ninstead of\n${expected}")
endif()
file(READ ${WORK}/drag_nodes.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "drag_nodes.png is not a PNG file")
endif()
