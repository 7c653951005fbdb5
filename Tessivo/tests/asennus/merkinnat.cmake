# cmake -DLAHDE=<source tree> -DTYO=<scratch folder> -P merkinnat.cmake
# Installs the desktop and thumbnailer entries, as the project's install
# does, for install prefixes with characters that an entry must quote or
# escape. Each install runs with DESTDIR from a read-only copy of a build
# tree, and writes nothing into either tree but CMake's own list of what it
# installed. The desktop entry must pass desktop-file-validate, and the
# program that each Exec names, read back as a shell reads the same double
# quotes, must be the installed one.
find_program(VALIDOI desktop-file-validate REQUIRED)
find_program(SH sh REQUIRED)

# As another user when root, whom a read-only folder does not stop.
set(kayttajana "")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  find_program(SETPRIV setpriv REQUIRED)
  set(kayttajana ${SETPRIV} --reuid=65534 --regid=65534 --clear-groups)
endif()

if(EXISTS "${TYO}")
  execute_process(COMMAND chmod -R u+w "${TYO}")
  file(REMOVE_RECURSE "${TYO}")
endif()
file(MAKE_DIRECTORY "${TYO}/projekti")
file(WRITE "${TYO}/projekti/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.25)
project(merkinnat NONE)
include(GNUInstallDirs)
include([==[${LAHDE}/cmake/ohjelmapolku.cmake]==])
tessivo_asenna_ohjelmapolulla([==[${LAHDE}/Tessivo/jakelu/com.orvastiworks.tessivo.desktop.in]==]
  com.orvastiworks.tessivo.desktop \${CMAKE_INSTALL_DATADIR}/applications)
tessivo_asenna_ohjelmapolulla([==[${LAHDE}/Pikkukuvat/jakelu/tessivo.thumbnailer.in]==]
  tessivo.thumbnailer \${CMAKE_INSTALL_DATADIR}/thumbnailers)
")

function(aja)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE tulos OUTPUT_VARIABLE ulos ERROR_VARIABLE ulos)
  if(NOT tulos EQUAL 0)
    message(FATAL_ERROR "${ARGN}: ${tulos}\n${ulos}")
  endif()
endfunction()

# The value of `avain` in an installed entry, its key-file escapes undone.
function(arvo tiedosto avain tulos)
  file(READ "${tiedosto}" sisalto)
  string(REGEX MATCHALL "\n${avain}=" rivit "${sisalto}")
  list(LENGTH rivit n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${tiedosto}: ${n} ${avain} keys")
  endif()
  string(REGEX MATCH "\n${avain}=([^\n]*)" rivi "${sisalto}")
  string(REPLACE "\\\\" "\\" rivi "${CMAKE_MATCH_1}")
  set(${tulos} "${rivi}" PARENT_SCOPE)
endfunction()

# TryExec names the program, and so does Exec's first argument, read as a
# shell reads the same double quotes and escapes.
function(tarkista_ohjelma merkinta ohjelma)
  arvo("${merkinta}" TryExec kokeilu)
  if(NOT kokeilu STREQUAL ohjelma)
    message(FATAL_ERROR "${merkinta}: TryExec is ${kokeilu}")
  endif()
  arvo("${merkinta}" Exec komento)
  string(REGEX REPLACE " (%F|-s %s %i %o)$" "" komento "${komento}")
  string(REPLACE "%%" "%" komento "${komento}")
  execute_process(COMMAND ${SH} -c "printf '%s' ${komento}" OUTPUT_VARIABLE luettu RESULT_VARIABLE tulos)
  if(NOT tulos EQUAL 0 OR NOT luettu STREQUAL ohjelma)
    message(FATAL_ERROR "${merkinta}: Exec names \"${luettu}\"")
  endif()
endfunction()

# One variable each: a list would split the one with a semicolon.
set(etuliite1 "/opt/Tessivo's (uusi) #1; koe")
# (CMake itself turns a backslash in a prefix into a slash.)
set(etuliite2 "/opt/a \"b\" $HOME `x`")
set(etuliite3 "/opt/100% & <kaikki> | ~ * ?")
set(etuliite4 "/usr/local")
aja(${CMAKE_COMMAND} -S "${TYO}/projekti" -B "${TYO}/koonti")
# The one file CMake itself writes back into the tree configured: its list
# of what was installed.
set(manifesti "${TYO}/koonti/install_manifest.txt")
file(GLOB_RECURSE ennen LIST_DIRECTORIES true RELATIVE "${TYO}/koonti" "${TYO}/koonti/*")
file(COPY "${TYO}/koonti/" DESTINATION "${TYO}/kopio")
aja(chmod -R a-w "${TYO}/kopio")
aja(chmod 0777 "${TYO}/koonti")
foreach(n RANGE 1 4)
  set(etuliite "${etuliite${n}}")
  set(kohde "${TYO}/kohde${n}")
  file(MAKE_DIRECTORY "${kohde}")
  aja(chmod 0777 "${kohde}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${kohde}" ${kayttajana}
                          ${CMAKE_COMMAND} --install "${TYO}/kopio" --prefix "${etuliite}"
                  RESULT_VARIABLE tulos OUTPUT_VARIABLE ulos ERROR_VARIABLE ulos)
  if(NOT tulos EQUAL 0)
    message(FATAL_ERROR "${etuliite}: the install failed\n${ulos}")
  endif()
  file(REMOVE "${manifesti}")
  file(GLOB_RECURSE jalkeen LIST_DIRECTORIES true RELATIVE "${TYO}/koonti" "${TYO}/koonti/*")
  if(NOT jalkeen STREQUAL ennen)
    message(FATAL_ERROR "${etuliite}: the install wrote into the build tree: ${jalkeen}")
  endif()

  set(tyopoyta "${kohde}${etuliite}/share/applications/com.orvastiworks.tessivo.desktop")
  execute_process(COMMAND ${VALIDOI} "${tyopoyta}" RESULT_VARIABLE tulos OUTPUT_VARIABLE ulos ERROR_VARIABLE ulos)
  if(NOT tulos EQUAL 0)
    message(FATAL_ERROR "${etuliite}: desktop-file-validate refuses the desktop entry\n${ulos}")
  endif()
  tarkista_ohjelma("${tyopoyta}" "${etuliite}/bin/tessivo")
  tarkista_ohjelma("${kohde}${etuliite}/share/thumbnailers/tessivo.thumbnailer" "${etuliite}/bin/tessivo-thumbnailer")
endforeach()
aja(chmod -R u+w "${TYO}")
file(REMOVE_RECURSE "${TYO}")
