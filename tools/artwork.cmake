# The four artwork pictures, drawn by make_artwork from the art in its sources.
set(QUARRIMOX_ARTWORK_FILES redbrick.lbm regular.lbm badguy.lbm spiral.lbm)
list(TRANSFORM QUARRIMOX_ARTWORK_FILES PREPEND ${CMAKE_SOURCE_DIR}/data/ OUTPUT_VARIABLE QUARRIMOX_ARTWORK_OUTPUTS)

file(GLOB MAKE_ARTWORK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_artwork/*.cpp)
add_executable(make_artwork ${MAKE_ARTWORK_SOURCES})
target_include_directories(make_artwork PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(make_artwork PRIVATE quarrimox_core)

add_custom_command(
  OUTPUT ${QUARRIMOX_ARTWORK_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/data
  COMMAND make_artwork ${CMAKE_SOURCE_DIR}/data
  DEPENDS make_artwork
  COMMENT "Drawing the artwork")
add_custom_target(artwork DEPENDS ${QUARRIMOX_ARTWORK_OUTPUTS})
