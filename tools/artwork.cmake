# The four artwork pictures, drawn by make_artwork from the art in its sources.
set(QUARRIMOX_ARTWORK_FILES redbrick.lbm regular.lbm badguy.lbm spiral.lbm)
list(TRANSFORM QUARRIMOX_ARTWORK_FILES PREPEND ${QUARRIMOX_DATA_DIR}/ OUTPUT_VARIABLE QUARRIMOX_ARTWORK_OUTPUTS)

file(GLOB MAKE_ARTWORK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_artwork/*.cpp)
add_executable(make_artwork ${MAKE_ARTWORK_SOURCES})
target_include_directories(make_artwork PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(make_artwork PRIVATE quarrimox_core)

add_custom_command(
  OUTPUT ${QUARRIMOX_ARTWORK_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARRIMOX_DATA_DIR}
  COMMAND make_artwork ${QUARRIMOX_DATA_DIR}
  COMMAND chmod 644 ${QUARRIMOX_ARTWORK_OUTPUTS}
  DEPENDS make_artwork
  COMMENT "Drawing the artwork")
add_custom_target(artwork DEPENDS ${QUARRIMOX_ARTWORK_OUTPUTS})
