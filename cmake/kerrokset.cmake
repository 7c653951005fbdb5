# Checks the layers of one package's folders: every "#include "<package>/<folder>/…""
# in a folder's sources names that folder or one listed below it. Run with
#   -DLAHDE=<package folder> -DPAKETTI=<package> -DKERROKSET=<folders top to bottom, comma-separated>
#   [-DLEIMA=<file written when the check passes>]
# Fails with the offending lines, so an upward include stops the build before
# anything compiles.

cmake_policy(VERSION 3.25)
string(REPLACE "," ";" kerrokset "${KERROKSET}")
set(virheet "")

# A folder of sources that is missing from the list would go unchecked.
file(GLOB kansiot LIST_DIRECTORIES true ${LAHDE}/*)
foreach(kansio IN LISTS kansiot)
  get_filename_component(nimi ${kansio} NAME)
  if(NOT IS_DIRECTORY ${kansio} OR nimi STREQUAL "tests")
    continue()
  endif()
  file(GLOB lahteet ${kansio}/*.cpp ${kansio}/*.h)
  if(lahteet AND NOT nimi IN_LIST kerrokset)
    string(APPEND virheet "  ${PAKETTI}/${nimi}/ is not in the layer list\n")
  endif()
endforeach()

list(LENGTH kerrokset maara)
set(taso 0)
foreach(kansio IN LISTS kerrokset)
  file(GLOB lahteet ${LAHDE}/${kansio}/*.cpp ${LAHDE}/${kansio}/*.h)
  foreach(lahde IN LISTS lahteet)
    file(STRINGS ${lahde} rivit REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${PAKETTI}/")
    foreach(rivi IN LISTS rivit)
      string(REGEX MATCH "${PAKETTI}/([^/\">]+)/" osuma "${rivi}")
      set(sisallytetty "${CMAKE_MATCH_1}")
      if(sisallytetty STREQUAL kansio)
        continue()
      endif()
      list(FIND kerrokset "${sisallytetty}" kohteenTaso)
      if(kohteenTaso LESS_EQUAL taso)
        get_filename_component(tiedosto ${lahde} NAME)
        string(STRIP "${rivi}" rivi)
        if(kohteenTaso EQUAL -1)
          set(miksi "${sisallytetty}/ is no layer")
        else()
          set(miksi "${sisallytetty}/ stands above ${kansio}/")
        endif()
        string(APPEND virheet "  ${PAKETTI}/${kansio}/${tiedosto}: ${rivi} (${miksi})\n")
      endif()
    endforeach()
  endforeach()
  math(EXPR taso "${taso} + 1")
endforeach()

if(virheet)
  string(REPLACE ";" " " jarjestys "${kerrokset}")
  message(FATAL_ERROR "${PAKETTI}: a folder includes one that is not below it.\n"
    "The layers, top to bottom: ${jarjestys}\n"
    "A folder may include only the folders after it in this list.\n${virheet}")
endif()
if(LEIMA)
  file(TOUCH ${LEIMA})
endif()
