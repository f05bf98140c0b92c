# Font subsets for the text renderer (tools/subset-fonts.py): the CJK text face and the colour-emoji
# face cut down to the characters the game shows, in ${CMAKE_BINARY_DIR}/fonts. A character of a text or
# of the code that neither font has fails the build. Without fontTools the renderer falls back to the
# system's full font files.
set(CQ_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
find_program(CQ_FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT CQ_FONT_PYTHON)
  find_program(CQ_FONT_PYTHON NAMES python3)
endif()
execute_process(COMMAND ${CQ_FONT_PYTHON} -c "import fontTools.subset"
  RESULT_VARIABLE cq_fonttools_missing OUTPUT_QUIET ERROR_QUIET)
if(cq_fonttools_missing)
  set(CQ_HAVE_FONTTOOLS FALSE CACHE INTERNAL "fontTools can subset the fonts")
  message(WARNING "python3-fonttools not found: no font subsets, the system fonts will be used")
else()
  set(CQ_HAVE_FONTTOOLS TRUE CACHE INTERNAL "fontTools can subset the fonts")
  file(GLOB cq_font_content CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/content/texts/*.json ${CMAKE_SOURCE_DIR}/content/tables/*.json
    ${CMAKE_SOURCE_DIR}/content/ui/*.json ${CMAKE_SOURCE_DIR}/content/scenes/*.json
    ${CMAKE_SOURCE_DIR}/content/authoring/icons.json)
  # The code's own string literals are drawn too (and checked against the fonts).
  file(GLOB_RECURSE cq_font_code CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  set(cq_font_outputs ${CQ_FONT_DIR}/NotoSansCJKsc-Subset.otf ${CQ_FONT_DIR}/NotoColorEmoji-Subset.ttf)
  add_custom_command(OUTPUT ${cq_font_outputs}
    COMMAND ${CQ_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/subset-fonts.py
            --out ${CQ_FONT_DIR} --content ${CMAKE_SOURCE_DIR}/content --source ${CMAKE_SOURCE_DIR}/src
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/subset-fonts.py ${cq_font_content} ${cq_font_code}
    COMMENT "Subsetting the fonts"
    VERBATIM)
  add_custom_target(cq_fonts ALL DEPENDS ${cq_font_outputs})
  add_dependencies(cq_engine_render cq_fonts)
endif()
target_compile_definitions(cq_engine_render PRIVATE CQ_BUILD_FONT_DIR="${CQ_FONT_DIR}")
