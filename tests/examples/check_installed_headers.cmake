# Checks the headers of an installed library: every file under INCLUDE/vantrel/ is a header;
# none is one of the library's internal headers (a name with "internal", an "_access.h" door
# into another layer's records, a "_state.h" record of the window manager); every <vantrel/...>
# an installed header includes is installed too; and every header that SOURCE/docs/using.md
# names or SOURCE/examples/consumer/main.cpp includes is installed (the X11 ones only with
# X11 ON). Lists every fault it finds, then fails.
#   cmake -DINCLUDE=<prefix>/include -DSOURCE=<repository> -DX11=ON|OFF -P check_installed_headers.cmake
cmake_policy(VERSION 3.25)

set(faults "")
set(includePattern "^[ \t]*#[ \t]*include[ \t]*<(vantrel/[^>]+)>")

file(GLOB_RECURSE installed RELATIVE ${INCLUDE} ${INCLUDE}/vantrel/*)
if(NOT installed)
  list(APPEND faults "nothing is installed under ${INCLUDE}/vantrel")
endif()
foreach(file IN LISTS installed)
  get_filename_component(name ${file} NAME)
  if(NOT name MATCHES "\\.h$")
    list(APPEND faults "${file} is installed but is not a header")
    continue()
  endif()
  if(name MATCHES "internal" OR name MATCHES "_access\\.h$" OR file MATCHES "^vantrel/platform/win/[^/]*_state\\.h$")
    list(APPEND faults "${file} is an internal header but is installed")
  endif()
  file(STRINGS ${INCLUDE}/${file} lines REGEX "${includePattern}")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "${includePattern}" ignored "${line}")
    if(NOT EXISTS ${INCLUDE}/${CMAKE_MATCH_1})
      list(APPEND faults "${file} includes <${CMAKE_MATCH_1}>, which is not installed")
    endif()
  endforeach()
endforeach()

# What the page for application developers and its program tell an application to include.
foreach(page docs/using.md examples/consumer/main.cpp)
  file(READ ${SOURCE}/${page} text)
  string(REGEX MATCHALL "<vantrel/[^>]+\\.h>" named "${text}")
  list(REMOVE_DUPLICATES named)
  foreach(header IN LISTS named)
    string(REGEX REPLACE "^<(.*)>$" "\\1" header "${header}")
    if(header MATCHES "^vantrel/backends/" AND NOT X11)
      continue()
    endif()
    if(NOT EXISTS ${INCLUDE}/${header})
      list(APPEND faults "${page} names <${header}>, which is not installed")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "the installed headers under ${INCLUDE}:\n  ${text}")
endif()
