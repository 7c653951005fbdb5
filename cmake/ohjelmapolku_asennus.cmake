# Run at install time (or with cmake -P): writes TESSIVO_VALMIS from the
# template TESSIVO_POHJA with the programs' folder, TESSIVO_BINDIR under
# CMAKE_INSTALL_PREFIX unless absolute, as a desktop entry spells it.
set(kansio "${TESSIVO_BINDIR}")
if(NOT IS_ABSOLUTE "${kansio}")
  set(kansio "${CMAKE_INSTALL_PREFIX}/${kansio}")
endif()
# Characters that a desktop entry would have to escape twice over are
# refused rather than guessed at.
if(kansio MATCHES "[\"`$\\\\]")
  message(FATAL_ERROR "A desktop entry cannot name a program in ${kansio}")
endif()
set(TESSIVO_TRYEXEC "${kansio}/")
# In Exec a % is doubled, and a path with a space is quoted.
string(REPLACE "%" "%%" TESSIVO_EXEC "${kansio}/")
set(TESSIVO_LOPPU "")
if(TESSIVO_EXEC MATCHES "[ \t]")
  set(TESSIVO_EXEC "\"${TESSIVO_EXEC}")
  set(TESSIVO_LOPPU "\"")
endif()
configure_file("${TESSIVO_POHJA}" "${TESSIVO_VALMIS}" @ONLY)
