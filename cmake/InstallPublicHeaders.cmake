# Runs at install time: installs the public headers VANTREL_HEADER_ROOTS (paths under vantrel/)
# and every header of the library that they include, at any depth, each at its place under
# <include>/vantrel/. Set before it runs:
#   VANTREL_HEADER_SOURCE       the repository (the headers are its vantrel/ folder)
#   VANTREL_HEADER_ROOTS        the public headers
#   VANTREL_HEADER_DESTINATION  the include folder, relative to the prefix or absolute
# An include of <vantrel/...> that names no file of the source tree stops the install. The
# script shares the install's variables (file(INSTALL) records into them), so its own carry a
# prefix and are dropped at the end.
cmake_policy(VERSION 3.25)

set(_vantrel_pending ${VANTREL_HEADER_ROOTS})
set(_vantrel_found "")
while(_vantrel_pending)
  list(POP_FRONT _vantrel_pending _vantrel_header)
  if(_vantrel_header IN_LIST _vantrel_found)
    continue()
  endif()
  if(NOT EXISTS ${VANTREL_HEADER_SOURCE}/vantrel/${_vantrel_header})
    message(FATAL_ERROR "vantrel/${_vantrel_header}${_vantrel_from_${_vantrel_header}} is not in ${VANTREL_HEADER_SOURCE}")
  endif()
  list(APPEND _vantrel_found ${_vantrel_header})
  file(STRINGS ${VANTREL_HEADER_SOURCE}/vantrel/${_vantrel_header} _vantrel_lines
    REGEX "^[ \t]*#[ \t]*include[ \t]*<vantrel/[^>]+>")
  foreach(_vantrel_line IN LISTS _vantrel_lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<vantrel/([^>]+)>.*$" "\\1" _vantrel_included "${_vantrel_line}")
    if(NOT DEFINED _vantrel_from_${_vantrel_included})
      set(_vantrel_from_${_vantrel_included} ", included by vantrel/${_vantrel_header},")
    endif()
    list(APPEND _vantrel_pending ${_vantrel_included})
  endforeach()
endwhile()

if(IS_ABSOLUTE "${VANTREL_HEADER_DESTINATION}")
  set(_vantrel_destination "${VANTREL_HEADER_DESTINATION}/vantrel")
else()
  set(_vantrel_destination "${CMAKE_INSTALL_PREFIX}/${VANTREL_HEADER_DESTINATION}/vantrel")
endif()
list(SORT _vantrel_found)
foreach(_vantrel_header IN LISTS _vantrel_found)
  get_filename_component(_vantrel_folder ${_vantrel_header} DIRECTORY)
  file(INSTALL DESTINATION "${_vantrel_destination}/${_vantrel_folder}" TYPE FILE
    FILES "${VANTREL_HEADER_SOURCE}/vantrel/${_vantrel_header}")
  unset(_vantrel_from_${_vantrel_header})
endforeach()
unset(_vantrel_pending)
unset(_vantrel_found)
unset(_vantrel_header)
unset(_vantrel_lines)
unset(_vantrel_line)
unset(_vantrel_included)
unset(_vantrel_destination)
unset(_vantrel_folder)
