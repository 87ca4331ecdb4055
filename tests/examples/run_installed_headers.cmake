# Installs the library's headers from BUILD into WORK (the component VantrelHeaders) and checks
# them with check_installed_headers.cmake; then checks that the check refuses installs that are
# wrong in one way each: a header missing that another includes, one the page names missing, an
# internal header installed, a file that is not a header.
#   cmake -DBUILD=<build folder> -DSOURCE=<repository> -DX11=ON|OFF -DWORK=<folder> -P run_installed_headers.cmake
cmake_policy(VERSION 3.25)

set(checker ${CMAKE_CURRENT_LIST_DIR}/check_installed_headers.cmake)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/good --component VantrelHeaders
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the headers did not install: ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DINCLUDE=${WORK}/good/include -DSOURCE=${SOURCE} -DX11=${X11} -P ${checker}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed headers fail the check: ${errors}")
endif()

# Each case: a name, what is done to a copy of the good install (remove a header, add one from
# the source tree, add a file), and a line the check must then report.
set(cases
  "a header another includes is missing|remove|vantrel/platform/win/types.h|includes <vantrel/platform/win/types.h>, which is not installed"
  "a header the page names is missing|remove|vantrel/component/row_layout.h|docs/using.md names <vantrel/component/row_layout.h>, which is not installed"
  "the drawing layer's internals|add|vantrel/platform/gdi/dc_internal.h|vantrel/platform/gdi/dc_internal.h is an internal header"
  "the window manager's state record|add|vantrel/platform/win/manager_state.h|vantrel/platform/win/manager_state.h is an internal header"
  "the drawing layer's door to the windows|add|vantrel/platform/gdi/window_access.h|vantrel/platform/gdi/window_access.h is an internal header"
  "a source file|add|vantrel/component/row_layout.cpp|vantrel/component/row_layout.cpp is installed but is not a header")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 action)
  list(GET fields 2 path)
  list(GET fields 3 expected)
  math(EXPR index "${index} + 1")
  set(prefix ${WORK}/case${index})
  file(COPY ${WORK}/good/include DESTINATION ${prefix})
  if(action STREQUAL "remove")
    if(NOT EXISTS ${prefix}/include/${path})
      message(FATAL_ERROR "${name}: ${path} is not installed, so removing it shows nothing")
    endif()
    file(REMOVE ${prefix}/include/${path})
  else()
    get_filename_component(folder ${prefix}/include/${path} DIRECTORY)
    file(COPY ${SOURCE}/${path} DESTINATION ${folder})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DINCLUDE=${prefix}/include -DSOURCE=${SOURCE} -DX11=${X11} -P ${checker}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  string(REGEX REPLACE "[ \t\r\n]+" " " errors "${errors}")
  if(status EQUAL 0)
    message(FATAL_ERROR "${name}: the check passed an install with it")
  endif()
  string(FIND "${errors}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the check did not report \"${expected}\" but: ${errors}")
  endif()
endforeach()
