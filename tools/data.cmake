# Builds the data folder: everything in it is generated from tools/ and assets/
# into the build folder, beside the game and qxtool, which look there first.
set(QUARRIMOX_DATA_DIR ${CMAKE_BINARY_DIR}/data)

add_executable(make_sounds ${CMAKE_SOURCE_DIR}/tools/make_sounds/make_sounds.cpp)
target_link_libraries(make_sounds PRIVATE quarrimox_core)

set(QUARRIMOX_SOUND_FILES fall.raw dig.raw pop.raw victory.raw death.raw)
list(TRANSFORM QUARRIMOX_SOUND_FILES PREPEND ${QUARRIMOX_DATA_DIR}/ OUTPUT_VARIABLE QUARRIMOX_SOUND_OUTPUTS)
add_custom_command(
  OUTPUT ${QUARRIMOX_SOUND_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARRIMOX_DATA_DIR}
  COMMAND make_sounds ${QUARRIMOX_DATA_DIR}
  DEPENDS make_sounds
  COMMENT "Synthesising the sound effects")

# The level pack: every assets/levels/*.txt, in name order, each named by its
# title comment in the pack's notes. The build folder
# stands in for the home folder, so the archive writer's log never reaches
# the user directory of whoever builds.
file(GLOB QUARRIMOX_LEVEL_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*.txt)
file(GLOB QUARRIMOX_RUN_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/runs/*.movie)
# The names of the files packed, rewritten only when they change: a level or
# a run renamed (two levels swapping places), added or removed repacks the
# archives, although no file packed is newer than they are.
string(REPLACE ";" "\n" QUARRIMOX_PACKED_NAMES "${QUARRIMOX_LEVEL_TEXTS};${QUARRIMOX_RUN_FILES}")
set(QUARRIMOX_PACKED_LIST ${CMAKE_BINARY_DIR}/packed_files.txt)
file(CONFIGURE OUTPUT ${QUARRIMOX_PACKED_LIST} CONTENT "${QUARRIMOX_PACKED_NAMES}\n")
add_custom_command(
  OUTPUT ${QUARRIMOX_DATA_DIR}/levels.qxl
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARRIMOX_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E env QUARRIMOX_DIR=${CMAKE_BINARY_DIR}
          $<TARGET_FILE:qxtool> pack ${CMAKE_SOURCE_DIR}/assets/levels --title "Quarrimox"
          -o ${QUARRIMOX_DATA_DIR}/levels.qxl
  COMMAND chmod 644 ${QUARRIMOX_DATA_DIR}/levels.qxl
  DEPENDS qxtool ${QUARRIMOX_LEVEL_TEXTS} ${QUARRIMOX_PACKED_LIST}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing the levels")

# The demonstration archive: the same levels, each with its shipped run from
# assets/runs/NN.movie (made by scripts/make_runs, never during the build).
# A level without a run is packed without one; the tests say so.
add_custom_command(
  OUTPUT ${QUARRIMOX_DATA_DIR}/demo.qxl
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARRIMOX_DATA_DIR}
  COMMAND qxtool pack ${CMAKE_SOURCE_DIR}/assets/levels --runs ${CMAKE_SOURCE_DIR}/assets/runs
          -o ${QUARRIMOX_DATA_DIR}/demo.qxl
  COMMAND chmod 644 ${QUARRIMOX_DATA_DIR}/demo.qxl
  DEPENDS qxtool ${QUARRIMOX_LEVEL_TEXTS} ${QUARRIMOX_RUN_FILES} ${QUARRIMOX_PACKED_LIST}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing the levels with their demonstration runs")

# Every data file is readable by every user (the writers make the player's
# own files private), so that anyone can run the game from the build folder.

# The four artwork pictures.
include(${CMAKE_SOURCE_DIR}/tools/artwork.cmake)

add_custom_target(data ALL
  DEPENDS ${QUARRIMOX_ARTWORK_OUTPUTS} ${QUARRIMOX_SOUND_OUTPUTS} ${QUARRIMOX_DATA_DIR}/levels.qxl
          ${QUARRIMOX_DATA_DIR}/demo.qxl)
