# The Debian package's upstream version is the project's: cmake -DCHANGELOG=... -DVERSION=... -P ChangelogVersionTest.cmake
file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1)
# "mirelo (EPOCH:UPSTREAM-REVISION) ...", where the epoch and the Debian revision may be missing.
if(NOT first MATCHES "^[a-z0-9.+-]+ \\(([0-9]+:)?([0-9][A-Za-z0-9.+~]*)(-[A-Za-z0-9.+~]+)?\\) ")
  message(FATAL_ERROR "the changelog's first line names no version: '${first}'")
endif()
if(NOT CMAKE_MATCH_2 STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog is at ${CMAKE_MATCH_2}, the project at ${VERSION}")
endif()
message(STATUS "debian/changelog and the project are both at ${VERSION}")
