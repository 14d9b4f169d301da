# Installing the Linux way (cmake --install): the executable in games/, the assets in
# share/brindlefrost/ (found by the executable from its own location), a desktop entry, icons in
# the hicolor sizes and as SVG, the AppStream metainfo, a manual page, the copyright file and the
# changelog. CPack builds a .deb from the same rules that a distribution's checker (lintian) accepts.
include(GNUInstallDirs)
set(BF_APP_ID org.brindlefrost.Brindlefrost)
set(bf_packaging "${CMAKE_CURRENT_SOURCE_DIR}/packaging")

# The version is set once, in project(); the release lists that are written by hand must agree.
file(READ "${bf_packaging}/${BF_APP_ID}.metainfo.xml" bf_metainfo)
file(STRINGS "${bf_packaging}/debian/changelog" bf_changelog_head LIMIT_COUNT 1)
string(REGEX MATCH "^brindlefrost \\(([^)]+)\\)" _ "${bf_changelog_head}")
set(bf_changelog_version "${CMAKE_MATCH_1}")
string(REGEX MATCH "<release version=\"([^\"]+)\"" _ "${bf_metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION OR NOT bf_changelog_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "version ${PROJECT_VERSION}: the newest release in the metainfo (${CMAKE_MATCH_1}) and "
                      "in packaging/debian/changelog (${bf_changelog_version}) must be the same")
endif()

install(DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/brindlefrost")
install(FILES "${bf_packaging}/${BF_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${bf_packaging}/${BF_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES "${bf_packaging}/icons/${size}x${size}/${BF_APP_ID}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${bf_packaging}/icons/scalable/${BF_APP_ID}.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${bf_packaging}/debian/copyright" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/brindlefrost")

# Debian wants the changelog and the manual page compressed, with no name or time in the gzip header.
set(bf_doc "${CMAKE_CURRENT_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${bf_doc}")
add_custom_command(OUTPUT "${bf_doc}/changelog.gz"
  COMMAND gzip -9nc "${bf_packaging}/debian/changelog" > "${bf_doc}/changelog.gz"
  DEPENDS "${bf_packaging}/debian/changelog" VERBATIM)
set(bf_doc_outputs "${bf_doc}/changelog.gz")
install(FILES "${bf_doc}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/brindlefrost")
# The manual page is the game's own --help and --version, with the files it keeps (help2man).
find_program(BF_HELP2MAN help2man)
if(TARGET brindlefrost AND BF_HELP2MAN)
  add_custom_command(OUTPUT "${bf_doc}/brindlefrost.6.gz"
    COMMAND "${BF_HELP2MAN}" --no-info --section=6 --name "third-person action game"
            --include "${bf_packaging}/brindlefrost.h2m" --output "${bf_doc}/brindlefrost.6" $<TARGET_FILE:brindlefrost>
    COMMAND gzip -9nf "${bf_doc}/brindlefrost.6"
    DEPENDS brindlefrost "${bf_packaging}/brindlefrost.h2m" VERBATIM)
  list(APPEND bf_doc_outputs "${bf_doc}/brindlefrost.6.gz")
  install(FILES "${bf_doc}/brindlefrost.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
elseif(TARGET brindlefrost)
  message(STATUS "help2man not found: a package made here gets no manual page (apt-get install help2man)")
endif()
add_custom_target(bf_package_docs ALL DEPENDS ${bf_doc_outputs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlefrost)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Brindlefrost developers")
set(CPACK_PACKAGE_CONTACT "The Brindlefrost developers <developers@brindlefrost.invalid>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quorvel.example/brindlefrost/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "third-person action game: befriend the wild, outlast the frost")
# The extended description, as Debian shows it: lines of at most 80 characters, paragraphs apart.
set(CPACK_PACKAGE_DESCRIPTION
    "Steer a hero through outdoor levels, fight with a simple attack and a special
attack that refills over time, and turn befriendable creatures into companions
who fight at your side. Eat fruit to heal and finish each level by completing
its quest before your slowly draining health runs out.

A campaign of ten levels opens one after another on a level map, one of them a
race against two racers, and a survival mode tests how long you last. Play with
the mouse, the keyboard alone or a gamepad. The game shows its own ads between
levels and offers rewarded videos for extra levels and coins.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # brindlefrost_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries it links come from dpkg-shlibdeps; the fonts, GL itself (GLX for a window,
# EGL offscreen: SDL opens them at run time) and Mesa's drivers are listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-font-awesome, libgl1, libegl1, libgl1-mesa-dri, libegl-mesa0, libglx-mesa0")
# FFmpeg is opened at run time too, only to play the splash clip, which the still splash stands in
# for when the libraries are missing: recommended, not required. Debian names its runtime packages
# after each library's major version, the one the game was built for.
set(bf_ffmpeg_runtime "")
foreach(lib avcodec avformat avutil swscale)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${lib}_VERSION}")
  list(APPEND bf_ffmpeg_runtime "lib${lib}${major}")
endforeach()
list(JOIN bf_ffmpeg_runtime ", " bf_ffmpeg_runtime)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${bf_ffmpeg_runtime}")
include(CPack)
