# The Debian package: `cpack -G DEB` in a build folder packs the installation
# of Install.cmake under /usr as yomiage_<version>_<arch>.deb.
# scripts/package-deb.sh makes it from a build with Debian's own flags.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "yomiage maintainers <maintainers@users.noreply.c-seed-94e2dfe8.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reads Japanese kana scripts aloud or into WAV files")
set(CPACK_PACKAGE_DESCRIPTION [=[
yomiage speaks Japanese written in a kana phonetic notation, given on the
command line or as a script file that mixes the notation with control
statements for speed, volume, pauses, voices and comments. It cuts the text
into phrases, has a speech engine library turn each phrase into sound, and
plays the phrases or writes them, with the pauses between them, into one
WAV file.

It comes with its own speech engine and voices, built on libhtsengine with
the male HTS voice nitech-jp-atr503-m001 and the female HTS voice tohoku-f01
(in four styles, carried in the package), and on espeak-ng; any library with
the same two entry points, or any Japanese HTS voice file, can be added as a
voice.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the program and its engine load, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The HTS voice data stay in Debian's own package, which the engine reads
# them from: when the engine was built with the HTS voice, the package depends
# on that package rather than carrying a second copy.
if(TARGET yomiage_bundled_engine)
  get_directory_property(yomiage_engine_hts DIRECTORY engine DEFINITION YOMIAGE_ENGINE_HTS)
  if(yomiage_engine_hts)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS hts-voice-nitech-jp-atr503-m001)
  endif()
endif()
# yomiage-kana reads Debian's MeCab dictionary and skkdic's English words
# where those packages put them.
if(TARGET yomiage-kana)
  list(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS open-jtalk-mecab-naist-jdic skkdic)
  list(JOIN CPACK_DEBIAN_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
endif()

# A Debian package carries its changelog; this one names the release and
# leaves the changes to the project's history.
string(TIMESTAMP yomiage_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/changelog.in ${yomiage_doc_build}/changelog @ONLY)
yomiage_gzip(${yomiage_doc_build}/changelog)
install(FILES ${yomiage_doc_build}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
