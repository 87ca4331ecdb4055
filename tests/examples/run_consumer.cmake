# Runs the program of docs/using.md in an empty folder and compares what it prints with
# consumer.out (the tree as read back from the form file it saved); its picture must be a PNG file
# and the form file must be where it says.
#   cmake -DPROGRAM=<consumer> -DEXPECTED=<consumer.out> -DWORK=<folder> -P run_consumer.cmake
set(ARGS consumer.png)
set(PICTURES consumer.png)
include(${CMAKE_CURRENT_LIST_DIR}/run_example.cmake)
file(STRINGS ${WORK}/consumer.png.vfm first LIMIT_COUNT 1)
if(NOT first STREQUAL "object SettingsForm: TForm")
  message(FATAL_ERROR "consumer.png.vfm does not start the form file: ${first}")
endif()
