# tessivo_asenna_ohjelmapolulla(<template> <name> <destination>)
# Installs a desktop or thumbnailer entry that names a program of ours by its
# installed path: in the template, `@TESSIVO_EXEC@tessivo@TESSIVO_LOPPU@` for
# an Exec key and `@TESSIVO_TRYEXEC@tessivo` for a TryExec key. The file
# manager starts what the entry names without a shell, and a prefix off PATH
# (/opt/tessivo, a home folder) must still find the programs. The path is
# settled when the files are installed (cmake/ohjelmapolku_asennus.cmake), so
# that `cmake --install --prefix` gets its own; DESTDIR stages the files but
# is no part of the path. The entry is written straight to its destination:
# the build tree may be read-only, or a copy of one elsewhere.
set(TESSIVO_OHJELMAPOLKU_ASENNUS ${CMAKE_CURRENT_LIST_DIR}/ohjelmapolku_asennus.cmake)
function(tessivo_asenna_ohjelmapolulla pohja nimi kohde)
  get_filename_component(pohja "${pohja}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  install(CODE "
    set(TESSIVO_POHJA [==[${pohja}]==])
    set(TESSIVO_NIMI [==[${nimi}]==])
    set(TESSIVO_KOHDE [==[${kohde}]==])
    set(TESSIVO_BINDIR [==[${CMAKE_INSTALL_BINDIR}]==])
    include([==[${TESSIVO_OHJELMAPOLKU_ASENNUS}]==])")
endfunction()
