# Run at install time: writes the entry TESSIVO_NIMI from the template
# TESSIVO_POHJA into TESSIVO_KOHDE (under CMAKE_INSTALL_PREFIX unless
# absolute, staged under DESTDIR), with the programs' folder TESSIVO_BINDIR
# (under CMAKE_INSTALL_PREFIX unless absolute) as a desktop entry spells it.
set(kansio "${TESSIVO_BINDIR}")
if(NOT IS_ABSOLUTE "${kansio}")
  set(kansio "${CMAKE_INSTALL_PREFIX}/${kansio}")
endif()

# A value in a key file: a backslash, a line break, a tab and a carriage
# return are written as escapes.
function(tessivo_avaintiedostoon teksti tulos)
  string(REPLACE "\\" "\\\\" teksti "${teksti}")
  string(REPLACE "\n" "\\n" teksti "${teksti}")
  string(REPLACE "\t" "\\t" teksti "${teksti}")
  string(REPLACE "\r" "\\r" teksti "${teksti}")
  set(${tulos} "${teksti}" PARENT_SCOPE)
endfunction()

# In Exec a % is doubled. A path with any of the reserved characters is one
# argument in double quotes, inside which ", `, $ and \ take a backslash;
# then the value as a whole is escaped as every key file value is.
string(REPLACE "%" "%%" exec "${kansio}/")
set(loppu "")
set(varatut " \t\n\"'\\\\><~|&;$*?#()`")
string(REGEX MATCH "[${varatut}]" varattu "${exec}")
if(NOT varattu STREQUAL "")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}")
  set(loppu "\"")
endif()
tessivo_avaintiedostoon("${exec}" TESSIVO_EXEC)
tessivo_avaintiedostoon("${loppu}" TESSIVO_LOPPU)
tessivo_avaintiedostoon("${kansio}/" TESSIVO_TRYEXEC)

set(kohde "${TESSIVO_KOHDE}")
if(NOT IS_ABSOLUTE "${kohde}")
  set(kohde "${CMAKE_INSTALL_PREFIX}/${kohde}")
endif()
set(valmis "$ENV{DESTDIR}${kohde}/${TESSIVO_NIMI}")
message(STATUS "Installing: ${valmis}")
configure_file("${TESSIVO_POHJA}" "${valmis}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${valmis}")
