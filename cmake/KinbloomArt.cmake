# The creature art: a host tool turns the text art of resources/art into PNG strips, animation indexes
# and portraits at build time, checks that every look has what it cannot be shown without (and turns
# its head, and that no shiny look wears a plain look's colours), and the result is linked into the
# program and registered as Qt resources (:/art, :/credits.json).

# The forms whose looks (plain and shiny) the program needs.
set(KINBLOOM_ART_FORMS zibble zapkit boltkit boltkit-tolune mistlet spooklet grimlet)
string(REPLACE ";" " " KINBLOOM_ART_FORM_WORDS "${KINBLOOM_ART_FORMS}")

file(GLOB KINBLOOM_ARTGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/artgen/*.cpp ${CMAKE_SOURCE_DIR}/tools/artgen/*.h)
add_executable(artgen ${KINBLOOM_ARTGEN_SOURCES})
find_package(Threads REQUIRED)
target_link_libraries(artgen PRIVATE Qt6::Core Qt6::Gui Threads::Threads)
set_target_properties(artgen PROPERTIES AUTOMOC OFF)

file(GLOB KINBLOOM_ART_TEXT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/art/*.txt)
set(KINBLOOM_ART_OUT ${CMAKE_BINARY_DIR}/art)
set(KINBLOOM_CREDITS ${CMAKE_SOURCE_DIR}/resources/credits.json)

add_custom_command(
  OUTPUT ${KINBLOOM_ART_OUT}/kinbloom_art.qrc
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KINBLOOM_ART_OUT}
  COMMAND artgen ${CMAKE_SOURCE_DIR}/resources/art ${KINBLOOM_ART_OUT} ${KINBLOOM_CREDITS}
  COMMAND artgen --check ${KINBLOOM_ART_OUT} ${KINBLOOM_ART_FORMS}
  DEPENDS artgen ${KINBLOOM_ART_TEXT} ${KINBLOOM_CREDITS}
  COMMENT "Drawing the creature art"
  VERBATIM)

# The resources become one binary resource file, which the assembler includes as it is: compiling the
# images as a C++ array of bytes would take far longer.
add_custom_command(
  OUTPUT ${KINBLOOM_ART_OUT}/kinbloom_art.rcc
  COMMAND Qt6::rcc --binary --no-compress -o ${KINBLOOM_ART_OUT}/kinbloom_art.rcc ${KINBLOOM_ART_OUT}/kinbloom_art.qrc
  DEPENDS ${KINBLOOM_ART_OUT}/kinbloom_art.qrc
  VERBATIM)
set(KINBLOOM_ART_RCC ${KINBLOOM_ART_OUT}/kinbloom_art.rcc)
configure_file(${CMAKE_SOURCE_DIR}/tools/artgen/ArtData.cpp.in ${CMAKE_BINARY_DIR}/art_data/ArtData.cpp @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/art_data/ArtData.cpp PROPERTIES OBJECT_DEPENDS ${KINBLOOM_ART_RCC})
add_custom_target(kinbloom_art_files DEPENDS ${KINBLOOM_ART_RCC})

add_library(kinbloom_art STATIC ${CMAKE_BINARY_DIR}/art_data/ArtData.cpp)
add_dependencies(kinbloom_art kinbloom_art_files)
target_link_libraries(kinbloom_art PUBLIC Qt6::Core)
set_target_properties(kinbloom_art PROPERTIES AUTOMOC OFF AUTORCC OFF)

# The art tests run the check on altered copies of the output; they learn where both are.
function(kinbloom_art_test_hooks)
  if(TARGET test_mind)
    target_compile_definitions(test_mind PRIVATE
      KINBLOOM_ART_BUILD="${KINBLOOM_ART_OUT}" KINBLOOM_ARTGEN="$<TARGET_FILE:artgen>"
      KINBLOOM_ART_FORMS="${KINBLOOM_ART_FORM_WORDS}")
    add_dependencies(test_mind artgen)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kinbloom_art_test_hooks)
