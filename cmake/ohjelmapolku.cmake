# tessivo_asenna_ohjelmapolulla(<template> <name> <destination>)
# Installs a desktop or thumbnailer entry that names a program of ours by its
# installed path: in the template, `@TESSIVO_EXEC@tessivo@TESSIVO_LOPPU@` for
# an Exec key and `@TESSIVO_TRYEXEC@tessivo` for a TryExec key. The file
# manager starts what the entry names without a shell, and a prefix off PATH
# (/opt/tessivo, a home folder) must still find the programs. The path is
# settled when the files are installed (cmake/ohjelmapolku_asennus.cmake), so
# that `cmake --install --prefix` gets its own; DESTDIR stages the files but
# is no part of the path.
function(tessivo_asenna_ohjelmapolulla pohja nimi kohde)
  set(valmis ${CMAKE_CURRENT_BINARY_DIR}/asennettavat/${nimi})
  install(CODE "
    set(TESSIVO_POHJA \"${CMAKE_CURRENT_SOURCE_DIR}/${pohja}\")
    set(TESSIVO_VALMIS \"${valmis}\")
    set(TESSIVO_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/ohjelmapolku_asennus.cmake\")")
  install(FILES ${valmis} DESTINATION ${kohde})
endfunction()
