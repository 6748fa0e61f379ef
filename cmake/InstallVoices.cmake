# Run by cmake --install: installs the voice folders the build made, which are
# the folders of the build's dll/ that hold a copy of the engine it built.
# A library that someone dropped into the build folder to try it out is not
# ours to install or to pack.
#
# Set by Install.cmake: yomiage_engine (the built engine), yomiage_dll_dir
# (the build's dll/), yomiage_voices_destination, yomiage_strip.
file(SHA256 "${yomiage_engine}" engine_hash)
file(GLOB voice_libraries "${yomiage_dll_dir}/*/AquesTalk.dll")
foreach(library IN LISTS voice_libraries)
  file(SHA256 "${library}" hash)
  if(NOT hash STREQUAL engine_hash)
    continue()
  endif()
  get_filename_component(folder "${library}" DIRECTORY)
  get_filename_component(voice "${folder}" NAME)
  # A shared library is read, not run: no execute bits.
  file(INSTALL "${library}" DESTINATION "${yomiage_voices_destination}/${voice}"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(CMAKE_INSTALL_DO_STRIP AND yomiage_strip)
    execute_process(COMMAND "${yomiage_strip}"
                    "$ENV{DESTDIR}${yomiage_voices_destination}/${voice}/AquesTalk.dll"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
