# The browser build, configured with emcmake by scripts/web: the same game
# compiled to WebAssembly with the web's own platform files, the data folder of
# a desktop build packed beside it, and the page from this folder, all in
# site/, which any static web server can serve. Also qxtool for Node.js, so
# that a test can replay runs with the web's compiler.
set(WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site)

set(QUARRIMOX_WEB_DATA "" CACHE PATH "The data folder of a desktop build, packed into the page's data file")
if(NOT IS_DIRECTORY "${QUARRIMOX_WEB_DATA}")
  message(FATAL_ERROR "QUARRIMOX_WEB_DATA must name the data folder a desktop build has made (scripts/web sets it)")
endif()
set(QUARRIMOX_WEB_ICONS "" CACHE PATH "The icon folder of a desktop build, the page's icons")
if(NOT IS_DIRECTORY "${QUARRIMOX_WEB_ICONS}")
  message(FATAL_ERROR "QUARRIMOX_WEB_ICONS must name the icon folder a desktop build has made (scripts/web sets it)")
endif()

# Each X_web.cpp takes the place of its X.cpp.
foreach(web_source ${WEB_SOURCES})
  string(REGEX REPLACE "_web\\.cpp$" ".cpp" replaced "${web_source}")
  list(REMOVE_ITEM CORE_SOURCES "${replaced}")
endforeach()
# The browser has no PNG library: its screenshots are the page's PNG
# downloads, and the web's qxtool has no png or import-art command.
list(REMOVE_ITEM CORE_SOURCES ${CMAKE_SOURCE_DIR}/src/picture/png_writer.cpp
                              ${CMAKE_SOURCE_DIR}/src/picture/png_reader.cpp)
# Nor an X display: the page's canvas shows the changed areas.
list(REMOVE_ITEM CORE_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/x11_window.cpp)
# Nor a choice of video driver: the page's canvas is the display.
list(REMOVE_ITEM CORE_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/video_driver.cpp)
add_library(quarrimox_core STATIC ${CORE_SOURCES} ${WEB_SOURCES})
target_include_directories(quarrimox_core PUBLIC ${CMAKE_SOURCE_DIR}/src)

# The game. The frame loop and the dialogs that wait for a key keep their
# blocking form: Asyncify lets each wait hand the thread back to the browser.
# main runs when the page calls it, after the click that also allows sound.
set(WEB_PAGE_FILES index.html page.css page.js manifest.webmanifest)
set(WEB_ICON_SIZES 48 128 256)
set(WEB_PRE_JS keyboard.js storage.js import.js)
file(GLOB WEB_DATA_FILES CONFIGURE_DEPENDS ${QUARRIMOX_WEB_DATA}/*)
add_executable(quarrimox ${CMAKE_SOURCE_DIR}/src/main.cpp)
target_link_libraries(quarrimox PRIVATE quarrimox_core)
target_link_options(quarrimox PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sINVOKE_RUN=0
  -sEXPORTED_RUNTIME_METHODS=callMain
  -sEXPORTED_FUNCTIONS=_main,_page_touch_button,_page_import_limit,_page_frames_begun
  -lidbfs.js --preload-file ${QUARRIMOX_WEB_DATA}@/data)
foreach(pre_js ${WEB_PRE_JS})
  target_link_options(quarrimox PRIVATE "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/${pre_js}")
  list(APPEND WEB_PRE_JS_PATHS ${CMAKE_SOURCE_DIR}/web/${pre_js})
endforeach()
set_target_properties(quarrimox PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE_DIR}
  LINK_DEPENDS "${WEB_PRE_JS_PATHS};${WEB_DATA_FILES}")

foreach(page_file ${WEB_PAGE_FILES})
  add_custom_command(
    OUTPUT ${WEB_SITE_DIR}/${page_file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${page_file} ${WEB_SITE_DIR}/${page_file}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${page_file})
  list(APPEND WEB_PAGE_OUTPUTS ${WEB_SITE_DIR}/${page_file})
endforeach()
foreach(size ${WEB_ICON_SIZES})
  add_custom_command(
    OUTPUT ${WEB_SITE_DIR}/icons/${size}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${QUARRIMOX_WEB_ICONS}/${size}x${size}.png ${WEB_SITE_DIR}/icons/${size}.png
    DEPENDS ${QUARRIMOX_WEB_ICONS}/${size}x${size}.png)
  list(APPEND WEB_PAGE_OUTPUTS ${WEB_SITE_DIR}/icons/${size}.png)
  list(APPEND WEB_SITE_FILES icons/${size}.png)
endforeach()

# The service worker lists every file of the site, its version their hash.
list(APPEND WEB_SITE_FILES ${WEB_PAGE_FILES} quarrimox.js quarrimox.wasm quarrimox.data)
string(REPLACE ";" "," WEB_SITE_FILE_LIST "${WEB_SITE_FILES}")
add_custom_command(
  OUTPUT ${WEB_SITE_DIR}/service_worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_SITE_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service_worker.js
          -DOUTPUT=${WEB_SITE_DIR}/service_worker.js -DFILES=${WEB_SITE_FILE_LIST}
          -P ${CMAKE_SOURCE_DIR}/web/stamp_worker.cmake
  DEPENDS quarrimox ${WEB_PAGE_OUTPUTS} ${CMAKE_SOURCE_DIR}/web/service_worker.js
          ${CMAKE_SOURCE_DIR}/web/stamp_worker.cmake
  VERBATIM)
add_custom_target(page ALL DEPENDS ${WEB_PAGE_OUTPUTS} ${WEB_SITE_DIR}/service_worker.js)

# qxtool for Node.js, reading the machine's files as they are. It has no PNG
# library: its png command says so (cmd_png_web.cpp).
file(GLOB QXTOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/qxtool/*.cpp)
list(REMOVE_ITEM QXTOOL_SOURCES ${CMAKE_SOURCE_DIR}/tools/qxtool/cmd_png.cpp
                                ${CMAKE_SOURCE_DIR}/tools/qxtool/cmd_import_art.cpp
                                ${CMAKE_SOURCE_DIR}/tools/qxtool/tile_sheet.cpp
                                ${CMAKE_SOURCE_DIR}/tools/qxtool/png_canvas.cpp)
add_executable(qxtool ${QXTOOL_SOURCES})
target_include_directories(qxtool PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(qxtool PRIVATE quarrimox_core)
# The replays of the run tools and the hint keep their games in static
# tables (about 40 MB): the module starts with room for them.
target_link_options(qxtool PRIVATE -sNODERAWFS -sENVIRONMENT=node -sEXIT_RUNTIME -sALLOW_MEMORY_GROWTH
  -sINITIAL_MEMORY=64MB -sWASM_ASYNC_COMPILATION=0)
