# Installing the Linux way (cmake --install): the executable in bin/, the assets in
# share/brindlefrost/ (found by the executable from its own location), a desktop entry, icons in
# the hicolor sizes and the AppStream metainfo. CPack builds a .deb from the same rules.
include(GNUInstallDirs)
set(BF_APP_ID org.brindlefrost.Brindlefrost)

install(DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/brindlefrost")
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/packaging/${BF_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/packaging/${BF_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons/${size}x${size}/${BF_APP_ID}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlefrost)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Brindlefrost developers")
set(CPACK_PACKAGE_CONTACT "The Brindlefrost developers <developers@brindlefrost.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "third-person action game: befriend the wild, outlast the frost")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # brindlefrost_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries it links come from dpkg-shlibdeps; the fonts and the GL drivers are opened
# at run time and are listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# FFmpeg is opened at run time too (only when a clip is decoded), so dpkg-shlibdeps cannot see it;
# Debian names its runtime packages after each library's major version, the one the game was built for.
set(bf_ffmpeg_runtime "")
foreach(lib avcodec avformat avutil swscale)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${lib}_VERSION}")
  list(APPEND bf_ffmpeg_runtime "lib${lib}${major}")
endforeach()
list(JOIN bf_ffmpeg_runtime ", " bf_ffmpeg_runtime)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-font-awesome, libgl1-mesa-dri, libegl-mesa0, ${bf_ffmpeg_runtime}")
include(CPack)
