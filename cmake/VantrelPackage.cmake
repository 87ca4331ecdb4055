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
  vantrel_text Text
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

# The public headers: the ones an application includes (docs/using.md lists them), paths under
# vantrel/. The install ships these and every header of the library they include, at any depth
# (found when installing, by following their #include <vantrel/...> lines), and no other: the
# headers only the library's own sources use (the window manager's state records, the drawing
# layer's internals, the form parser, the editor's drop-down lists, ...) stay in the source tree.
# The headers keep their place under vantrel/, so the include lines are the same installed.
set(VANTREL_PUBLIC_HEADERS
  component/vantrel_view.h
  component/vantrel_error.h
  component/row_layout.h
  editing/vantrel_inplace_edit.h
  platform/win/types.h
  platform/win/window_manager.h
  platform/gdi/gdi.h
  platform/gdi/text_ops.h
  platform/gdi/font_engine.h
  platform/gdi/screen.h
  platform/gdi/png_writer.h
  platform/vcl/class_registry.h
  platform/vcl/exceptions.h
  platform/vcl/strings.h
  platform/vcl/controls/application.h
  platform/vcl/controls/forms.h
  platform/vcl/controls/button.h
  platform/vcl/controls/edit.h
  platform/vcl/controls/list_box.h
  platform/vcl/controls/check_list_box.h
  platform/vcl/controls/drag_types.h
  platform/vcl/graphics/bitmap.h
  platform/vcl/graphics/font.h
  platform/vcl/graphics/canvas.h
  platform/vcl/graphics/canvas_state_saver.h
  platform/vcl/graphics/graphics_errors.h
  platform/vcl/graphics/image_list.h
  platform/vcl/menus/popup_menu.h
  platform/vcl/menus/menu_item.h
  platform/vcl/streaming/form_limits.h
  platform/vcl/streaming/form_reader.h
  platform/vcl/streaming/form_writer.h
  platform/vcl/tree/tree_nodes.h
  platform/vcl/tree/tree_view.h)
if(VANTREL_PACKAGE_X11)
  list(APPEND VANTREL_PUBLIC_HEADERS backends/x11_run.h)
endif()
# The headers alone install as the component VantrelHeaders (cmake --install --component).
install(CODE "set(VANTREL_HEADER_SOURCE \"${PROJECT_SOURCE_DIR}\")
set(VANTREL_HEADER_ROOTS \"${VANTREL_PUBLIC_HEADERS}\")
set(VANTREL_HEADER_DESTINATION \"${CMAKE_INSTALL_INCLUDEDIR}\")" COMPONENT VantrelHeaders)
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallPublicHeaders.cmake COMPONENT VantrelHeaders)

install(EXPORT VantrelTargets NAMESPACE Vantrel:: DESTINATION ${VANTREL_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VantrelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VantrelConfig.cmake INSTALL_DESTINATION ${VANTREL_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VantrelConfig.cmake ${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/VantrelTextDependencies.cmake DESTINATION ${VANTREL_CMAKE_DIR})
# vantrel_embed_resources, for applications that embed resources of their own.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake DESTINATION ${VANTREL_CMAKE_DIR}
  RENAME VantrelEmbedResources.cmake)
