# Shared build helpers for the Tessivo packages.

include(GoogleTest)

# tessivo_yhtenaisesti(<target> [ERILLEEN <regex>])
# With TESSIVO_YHTENAISKOOSTE (CI's one-off full build), the target's files
# are compiled a few at a time as one translation unit, which parses the
# shared headers once per batch. Files with a line matching ERILLEEN are
# compiled on their own. Targets named in TESSIVO_YHTENAISKOOSTE_POIS are
# compiled file by file: the test script puts there the targets whose joined
# files clash (two files' file-local names), so that a clash costs one
# target's batches, never the build.
set(TESSIVO_YHTENAISKOOSTE_POIS "" CACHE STRING "Targets compiled file by file even in the joined build")
function(tessivo_yhtenaisesti kohde)
  cmake_parse_arguments(Y "" "ERILLEEN" "" ${ARGN})
  if(NOT TESSIVO_YHTENAISKOOSTE OR kohde IN_LIST TESSIVO_YHTENAISKOOSTE_POIS)
    return()
  endif()
  set_target_properties(${kohde} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # In a joined unit every file is an included one, and GCC then takes a test
  # fixture in a file's anonymous namespace for one in a header; such fixtures
  # are file-local on purpose.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${kohde} PRIVATE -Wno-subobject-linkage)
  endif()
  if(NOT Y_ERILLEEN)
    return()
  endif()
  get_target_property(lahteet ${kohde} SOURCES)
  foreach(lahde IN LISTS lahteet)
    if(NOT lahde MATCHES "\\.cpp$")
      continue()
    endif()
    file(STRINGS ${lahde} osumat REGEX "${Y_ERILLEEN}" LIMIT_COUNT 1)
    if(osumat)
      set_source_files_properties(${lahde} TARGET_DIRECTORY ${kohde} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# What makes a file keep its own unit in the joined build. A library file:
# names of its own at file scope (an anonymous namespace, static functions,
# constants, aliases), which another file of the library may well use too. A
# test file: a using-directive for a test helpers' namespace (other than
# std's), which would carry the helpers' names into the files after it and
# clash with their own.
set(TESSIVO_OMAT_NIMET "^(namespace {|static |constexpr |const |using )")
set(TESSIVO_TESTIN_NIMIAVARUUS "^using namespace ([^s]|s[^t])")

# tessivo_sisallytys(<target> <PUBLIC|PRIVATE> <folder>)
# Includes are written from the repository root ("SarvuYdin/malli/kappale.h"),
# but no target sees the whole root: each gets a root of its own in the build
# tree that holds only a link to its folder. A package's root reaches the
# packages that link it through their own roots, so a package finds the
# headers of exactly the packages it may link, and the build refuses an
# include that crosses the layers upwards.
function(tessivo_sisallytys kohde nakyvyys kansio)
  get_filename_component(nimi ${kansio} NAME)
  set(juuri ${PROJECT_BINARY_DIR}/sisallytys/${kohde})
  file(MAKE_DIRECTORY ${juuri})
  file(CREATE_LINK ${kansio} ${juuri}/${nimi} SYMBOLIC)
  target_include_directories(${kohde} ${nakyvyys} ${juuri})
endfunction()

# tessivo_paketti(<target> FOLDERS <dir>... LINK <libs>...)
# A static library made of every source file in the given subsystem folders,
# with the package's English string table embedded as a resource.
function(tessivo_paketti kohde)
  cmake_parse_arguments(P "" "" "FOLDERS;LINK" ${ARGN})
  set(lahteet)
  foreach(kansio IN LISTS P_FOLDERS)
    file(GLOB tiedostot CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${kansio}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${kansio}/*.h)
    list(APPEND lahteet ${tiedostot})
  endforeach()
  add_library(${kohde} STATIC ${lahteet})
  set_target_properties(${kohde} PROPERTIES AUTOMOC ON)
  tessivo_yhtenaisesti(${kohde} ERILLEEN "${TESSIVO_OMAT_NIMET}")
  tessivo_sisallytys(${kohde} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${kohde} PUBLIC ${P_LINK})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/kaannokset/en.ts)
    qt_add_translations(${kohde}
      TS_FILES ${CMAKE_CURRENT_SOURCE_DIR}/kaannokset/en.ts
      RESOURCE_PREFIX /kaannokset/${kohde})
  endif()
endfunction()

# tessivo_testituki(<target> LINK <libs>...)
# The helpers a package's tests share: every source in tests/tuki/ except the
# test entries (*main.cpp), as a static library whose headers the tests
# include by their own names.
function(tessivo_testituki kohde)
  cmake_parse_arguments(T "" "" "LINK" ${ARGN})
  file(GLOB lahteet CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tuki/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tuki/*.h)
  list(FILTER lahteet EXCLUDE REGEX "main\\.cpp$")
  add_library(${kohde} STATIC ${lahteet})
  target_link_libraries(${kohde} PUBLIC ${T_LINK})
  target_include_directories(${kohde} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tuki)
endfunction()

# tessivo_testit(<package> MAIN <main.cpp> LINK <libs>...)
# One GoogleTest executable per folder under the package's tests/ (except tuki/),
# each of its cases registered with CTest. The test entry is compiled once for
# all the executables that run it.
function(tessivo_testit paketti)
  cmake_parse_arguments(T "" "MAIN" "LINK" ${ARGN})
  get_filename_component(mainnimi ${T_MAIN} NAME_WE)
  set(main testimain_${mainnimi})
  if(NOT TARGET ${main})
    add_library(${main} OBJECT ${T_MAIN})
    target_link_libraries(${main} PRIVATE ${T_LINK} GTest::gtest)
  endif()
  file(GLOB kansiot LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(kansio IN LISTS kansiot)
    get_filename_component(nimi ${kansio} NAME)
    if(NOT IS_DIRECTORY ${kansio} OR nimi STREQUAL "tuki")
      continue()
    endif()
    file(GLOB lahteet CONFIGURE_DEPENDS ${kansio}/*.cpp ${kansio}/*.h)
    if(NOT lahteet)
      continue()
    endif()
    set(kohde ${paketti}_${nimi}_testit)
    add_executable(${kohde} ${lahteet})
    set_target_properties(${kohde} PROPERTIES AUTOMOC ON)
    target_link_libraries(${kohde} PRIVATE ${T_LINK} GTest::gtest ${main})
    if(TESSIVO_SANITIZERS)
      target_sources(${kohde} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitointi.cpp)
      set_source_files_properties(${PROJECT_SOURCE_DIR}/cmake/sanitointi.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    tessivo_yhtenaisesti(${kohde} ERILLEEN "${TESSIVO_TESTIN_NIMIAVARUUS}")
    target_compile_definitions(${kohde} PRIVATE
      TESSIVO_LAHDE="${PROJECT_SOURCE_DIR}"
      TESSIVO_TESTIDATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
    # Every case is a test of its own, so that a failure names its case. The
    # cases are listed when CTest runs, so the build runs no test program.
    # Each property takes one value: a list would not survive the discovery
    # script.
    gtest_discover_tests(${kohde}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        ENVIRONMENT_MODIFICATION "LC_ALL=set:C.UTF-8"
        TIMEOUT 300)
  endforeach()
endfunction()

# tessivo_kerrokset(<target> <folder>...)
# The target's folders in layers, given top to bottom: a folder may include
# only itself and the folders after it. Checked when the project is
# configured and again, before the target compiles, whenever one of its
# sources changes, so an upward include or a cycle between folders stops the
# build with the offending lines.
function(tessivo_kerrokset kohde)
  # The script runs in this scope at configure time: its own variables have
  # other names than these.
  string(REPLACE ";" "," kerrosrivi "${ARGN}")
  get_filename_component(paketti ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(tarkistus ${PROJECT_SOURCE_DIR}/cmake/kerrokset.cmake)
  set(LAHDE ${CMAKE_CURRENT_SOURCE_DIR})
  set(PAKETTI ${paketti})
  set(KERROKSET ${kerrosrivi})
  set(LEIMA "")
  include(${tarkistus})
  set(lahteet)
  foreach(kansio IN LISTS ARGN)
    file(GLOB tiedostot CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${kansio}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${kansio}/*.h)
    list(APPEND lahteet ${tiedostot})
  endforeach()
  set(leima ${CMAKE_CURRENT_BINARY_DIR}/${kohde}_kerrokset.leima)
  add_custom_command(OUTPUT ${leima}
    COMMAND ${CMAKE_COMMAND} -DLAHDE=${CMAKE_CURRENT_SOURCE_DIR} -DPAKETTI=${paketti}
            -DKERROKSET=${kerrosrivi} -DLEIMA=${leima} -P ${tarkistus}
    DEPENDS ${lahteet} ${tarkistus}
    COMMENT "Checking the layers of ${paketti}/"
    VERBATIM)
  add_custom_target(${kohde}_kerrokset DEPENDS ${leima})
  add_dependencies(${kohde} ${kohde}_kerrokset)
endfunction()
