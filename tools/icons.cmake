# The desktop's icons: make_icons draws the hero with the artwork generator's
# figure code (all of tools/make_artwork but its main) into the build folder.
set(QUARRIMOX_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(QUARRIMOX_ICON_SIZES 24 32 48 64 128 256)

set(ARTWORK_DRAWING_SOURCES ${MAKE_ARTWORK_SOURCES})
list(FILTER ARTWORK_DRAWING_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_executable(make_icons ${CMAKE_SOURCE_DIR}/tools/make_icons/make_icons.cpp ${ARTWORK_DRAWING_SOURCES})
target_include_directories(make_icons PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(make_icons PRIVATE quarrimox_core)

set(QUARRIMOX_ICON_OUTPUTS "")
foreach(size IN LISTS QUARRIMOX_ICON_SIZES)
  list(APPEND QUARRIMOX_ICON_OUTPUTS ${QUARRIMOX_ICON_DIR}/${size}x${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${QUARRIMOX_ICON_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARRIMOX_ICON_DIR}
  COMMAND make_icons ${QUARRIMOX_ICON_DIR}
  DEPENDS make_icons
  COMMENT "Drawing the icons")
add_custom_target(icons ALL DEPENDS ${QUARRIMOX_ICON_OUTPUTS})
