# Builds the data folder: everything in it is generated from tools/ and assets/.
set(QUARRIMOX_DATA_DIR ${CMAKE_SOURCE_DIR}/data)
add_custom_target(data ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARRIMOX_DATA_DIR}
  COMMENT "Building the data folder")
include(${CMAKE_SOURCE_DIR}/tools/artwork.cmake)
