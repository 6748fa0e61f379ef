# cmake --install: the build folder's shape under <prefix>. The program and
# its dll/ folder sit side by side in <prefix>/lib/yomiage/, because the
# program looks for its voices beside the real path of its executable; the
# link <prefix>/bin/yomiage puts it on the PATH. The manual page and the
# documentation go where Debian keeps them. Package.cmake packs the same
# installation as a .deb.
if(NOT UNIX)
  return()
endif()
include(GNUInstallDirs)

# A fixed lib/, not CMAKE_INSTALL_LIBDIR: that is a multiarch folder under
# /usr on Debian, and the program's own folder is no library folder.
set(yomiage_install_dir lib/yomiage)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS yomiage RUNTIME DESTINATION ${yomiage_install_dir})
# The converter needs no folder of its own: its dictionary is Debian's.
if(TARGET yomiage-kana)
  install(TARGETS yomiage-kana RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
file(RELATIVE_PATH yomiage_link_target /${CMAKE_INSTALL_BINDIR} /${yomiage_install_dir}/yomiage)
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK ${yomiage_link_target}
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/yomiage\" SYMBOLIC)
")

if(TARGET yomiage_bundled_engine)
  install(CODE "
    set(yomiage_engine \"$<TARGET_FILE:yomiage_bundled_engine>\")
    set(yomiage_dll_dir \"${YOMIAGE_DLL_DIR}\")
    set(yomiage_voices_destination \"\${CMAKE_INSTALL_PREFIX}/${yomiage_install_dir}/dll\")
    set(yomiage_strip \"${CMAKE_STRIP}\")
  ")
  install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallVoices.cmake)
  # The HTS voice files yomiage carries, in dll/ where every voice folder
  # finds them.
  get_directory_property(yomiage_engine_hts DIRECTORY engine DEFINITION YOMIAGE_ENGINE_HTS)
  get_directory_property(yomiage_voice_files DIRECTORY engine DEFINITION YOMIAGE_BUNDLED_VOICE_FILES)
  if(yomiage_engine_hts)
    install(FILES ${yomiage_voice_files} DESTINATION ${yomiage_install_dir}/dll
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endif()

# Debian wants manual pages and changelogs compressed with gzip -9n (no name,
# no time stamp, so that the same source gives the same file).
function(yomiage_gzip file)
  execute_process(COMMAND gzip -9nkf ${file} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# A manual page's footer names the version of project(); the converter's
# also names the dictionary folder it was built to read.
set(yomiage_doc_build ${CMAKE_BINARY_DIR}/doc)
function(yomiage_manual_page command)
  configure_file(doc/${command}.1.in ${yomiage_doc_build}/${command}.1 @ONLY)
  yomiage_gzip(${yomiage_doc_build}/${command}.1)
  install(FILES ${yomiage_doc_build}/${command}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
yomiage_manual_page(yomiage)
if(TARGET yomiage-kana)
  yomiage_manual_page(yomiage-kana)
endif()

# The licence, with the attribution of the voice data.
install(FILES README.md packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README links to the engine's notation page by this relative path.
install(FILES engine/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/engine)
install(DIRECTORY examples DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
