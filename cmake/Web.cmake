# The browser build (emcmake cmake -S . -B build-web): one WebAssembly program from the engine, the game
# and the browser's entry point, linked with Debian's emscripten. What the desktop reaches through SDL,
# SDL_ttf, SDL_image, SDL_mixer, libzip, zlib and libcurl the browser gives itself: the page's 2D canvas
# and its fonts, the image decoder of the emscripten package's stb_image, fetch, IndexedDB and Web Audio
# (src/engine/web). Those sources stand in for the desktop ones below; the rest is compiled unchanged.
# The archives it serves are packed by the desktop program (tools/build-web.sh, which ./play --web runs).
set(CQ_WEB_ARCHIVES "${CMAKE_BINARY_DIR}/archives" CACHE PATH "Packed archives the page serves")

# Headers the browser build borrows from Debian's packages, one folder each, so that no other host
# header can shadow emscripten's own.
set(cq_host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${cq_host_include})
foreach(h nlohmann xxhash.h)
  file(CREATE_LINK /usr/include/${h} ${cq_host_include}/${h} SYMBOLIC)
endforeach()
file(CREATE_LINK /usr/include/x86_64-linux-gnu/curl ${cq_host_include}/curl SYMBOLIC)

set(cq_web_replaced
  engine/render/SdlCanvas.cpp engine/render/FontSet.cpp engine/render/ImageCodec.cpp
  engine/render/TexturePng.cpp engine/archive/Zip.cpp engine/archive/Crc32.cpp engine/archive/Transfer.cpp
  engine/audio/AudioDevice.cpp engine/audio/AudioClip.cpp engine/platform/DesktopOpener.cpp)
set(cq_web_srcs)
foreach(dir engine/core engine/platform engine/scene engine/task engine/input engine/nrbf engine/archive
            engine/render engine/ui engine/net engine/audio engine/web game)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND cq_web_srcs ${found})
endforeach()
foreach(f IN LISTS cq_web_replaced)
  list(REMOVE_ITEM cq_web_srcs ${CMAKE_SOURCE_DIR}/src/${f})
endforeach()
foreach(f GameSetup PlayLoop ScriptSession)
  list(APPEND cq_web_srcs ${CMAKE_SOURCE_DIR}/src/app/${f}.cpp)
endforeach()
file(GLOB web_main CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/*.cpp)
list(APPEND cq_web_srcs ${web_main})

set(cq_site ${CMAKE_BINARY_DIR}/site)
add_executable(cragmoor ${cq_web_srcs})
target_include_directories(cragmoor PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(cragmoor SYSTEM PRIVATE ${cq_host_include} /usr/share/emscripten/third_party)
target_compile_definitions(cragmoor PRIVATE XXH_INLINE_ALL CQ_DEFAULT_CONTENT_DIR="/content"
  CQ_APP_VERSION="${PROJECT_VERSION}")
target_compile_options(cragmoor PRIVATE -fexceptions -Os -Wno-deprecated-experimental-coroutine -Wno-overloaded-virtual)
file(GLOB cq_web_scenes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/scenes/*.json)
set(cq_web_js ${CMAKE_SOURCE_DIR}/src/engine/web/engine.js)
target_link_options(cragmoor PRIVATE -fexceptions -Os -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js --pre-js ${cq_web_js}
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  "--embed-file=${CMAKE_SOURCE_DIR}/content/scenes@/content/scenes")
set_target_properties(cragmoor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${cq_site} SUFFIX ".js"
  LINK_DEPENDS "${cq_web_js};${cq_web_scenes}")

# The page around the program: its HTML, the manifest and the offline worker, and the archives.
file(GLOB cq_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
# Written on every build: the offline worker's list names each file with its hash, so a changed archive
# or program reaches a page that was added to the home screen.
add_custom_target(cq_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${cq_site}/assetbundles
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CQ_WEB_ARCHIVES} ${cq_site}/assetbundles
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web-page.py --page ${CMAKE_SOURCE_DIR}/web --site ${cq_site}
          --version ${PROJECT_VERSION}
  DEPENDS cragmoor
  COMMENT "Writing the page"
  VERBATIM)
