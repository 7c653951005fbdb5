# Run at every build (cmake -P): writes the header that names the build, the
# project's version and the commit it was built from (`git rev-parse --short
# HEAD`), the commit empty outside a git checkout or without git. The header
# is rewritten only when its text changes, so an unchanged commit rebuilds
# nothing.
#
# -DLAHDE=<source root> -DKOHDE=<header> -DVERSIO=<version> [-DGIT=<git>]
set(tunnus "")
if(GIT)
  execute_process(
    COMMAND ${GIT} rev-parse --short HEAD
    WORKING_DIRECTORY ${LAHDE}
    OUTPUT_VARIABLE tulos
    RESULT_VARIABLE virhe
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  if(virhe EQUAL 0 AND tulos MATCHES "^[0-9a-f]+$")
    set(tunnus ${tulos})
  endif()
endif()
set(teksti "// Made by cmake/koontitunnus.cmake at build time.\n#pragma once\n#define TESSIVO_KOONTIVERSIO \"${VERSIO}\"\n#define TESSIVO_KOONTITUNNUS \"${tunnus}\"\n")
set(vanha "")
if(EXISTS ${KOHDE})
  file(READ ${KOHDE} vanha)
endif()
if(NOT vanha STREQUAL teksti)
  file(WRITE ${KOHDE} "${teksti}")
endif()
