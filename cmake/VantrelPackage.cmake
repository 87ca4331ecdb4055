# The library's targets under their Vantrel:: names, and the rules that install them as a CMake
# package, so an application reaches the same targets whichever way it takes the library:
#
#   find_package(Vantrel REQUIRED)            # after cmake --install
#   add_subdirectory(vantrel) / FetchContent  # from the source tree
#   target_link_libraries(app PRIVATE Vantrel::Vantrel)
#
# Vantrel::Vantrel is the component with everything below it (the platform layers); Vantrel::X11
# adds the X11 window and the application loop on it, where libX11 was found.

# Library target, the name it is exported under.
set(VANTREL_PACKAGE_TARGETS
  vantrel_win Win
  vantrel_gdi Gdi
  vantrel_ctl Ctl
  vantrel_vcl Vcl
  vantrel_component Vantrel
  vantrel_x11 X11Backend
  vantrel_x11_app X11)

set(VANTREL_EXPORTED_TARGETS "")
while(VANTREL_PACKAGE_TARGETS)
  list(POP_FRONT VANTREL_PACKAGE_TARGETS target exportName)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${exportName})
    add_library(Vantrel::${exportName} ALIAS ${target})
    list(APPEND VANTREL_EXPORTED_TARGETS ${target})
  endif()
endwhile()

if(NOT VANTREL_INSTALL)
  return()
endif()

include(CMakePackageConfigHelpers)
set(VANTREL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vantrel)
set(VANTREL_PACKAGE_X11 OFF)
if(TARGET vantrel_x11)
  set(VANTREL_PACKAGE_X11 ON)
endif()

install(TARGETS ${VANTREL_EXPORTED_TARGETS} EXPORT VantrelTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# The headers keep their place under vantrel/, so the include lines are the same installed.
set(excluded PATTERN resources EXCLUDE)
if(NOT VANTREL_PACKAGE_X11)
  list(APPEND excluded PATTERN backends EXCLUDE)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/vantrel/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantrel
  FILES_MATCHING PATTERN "*.h" ${excluded})

install(EXPORT VantrelTargets NAMESPACE Vantrel:: DESTINATION ${VANTREL_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VantrelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VantrelConfig.cmake INSTALL_DESTINATION ${VANTREL_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VantrelConfig.cmake ${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
  DESTINATION ${VANTREL_CMAKE_DIR})
# vantrel_embed_resources, for applications that embed resources of their own.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake DESTINATION ${VANTREL_CMAKE_DIR}
  RENAME VantrelEmbedResources.cmake)
