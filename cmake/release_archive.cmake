# The release archive that scripts/package.sh builds: a folder Tickwarden/
# with the DLL, the type icons, the first settings file, the user guide, the
# changes and the licence, zipped as DIST_DIR/Tickwarden-VERSION.zip.
set(TICKWARDEN_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH "Folder of the release archive")
set(RELEASE_ARCHIVE ${TICKWARDEN_DIST_DIR}/Tickwarden-${PROJECT_VERSION}.zip)
file(GLOB RELEASE_ICONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/plugin/resources/*.ico)
set(RELEASE_TEXTS
  ${CMAKE_SOURCE_DIR}/plugin/resources/Tickwarden.rc
  ${CMAKE_SOURCE_DIR}/packaging/readme.txt
  ${CMAKE_SOURCE_DIR}/packaging/changes.txt
  ${CMAKE_SOURCE_DIR}/packaging/license.txt)
add_custom_command(OUTPUT ${RELEASE_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -DDLL=$<TARGET_FILE:Tickwarden> "-DICONS=${RELEASE_ICONS}"
          "-DTEXTS=${RELEASE_TEXTS}" -DVERSION=${PROJECT_VERSION}
          -DSTAGE=${CMAKE_BINARY_DIR}/release_stage -DARCHIVE=${RELEASE_ARCHIVE}
          -P ${CMAKE_SOURCE_DIR}/cmake/make_release_archive.cmake
  DEPENDS Tickwarden ${RELEASE_ICONS} ${RELEASE_TEXTS}
          ${CMAKE_SOURCE_DIR}/cmake/make_release_archive.cmake
  VERBATIM)
add_custom_target(release_archive DEPENDS ${RELEASE_ARCHIVE})
