# Fails when a test waits for a peer with Qt's default five seconds instead of the project's
# timeout (tests/support/peerTimeout.h), which a loaded two-core machine overruns.
# Run by CTest as the "testWaits" test: cmake -DSOURCE_DIR=<repository> -P checkTestWaits.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "checkTestWaits: SOURCE_DIR is not set")
endif()

file(GLOB_RECURSE test_files "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
     "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")
include(${CMAKE_CURRENT_LIST_DIR}/findLines.cmake)
kelm_find_lines(defaults "${test_files}" "QTRY_(VERIFY|VERIFY2|COMPARE)[ \t]*\\(")
set(failures "")
foreach(finding IN LISTS defaults)
  string(APPEND failures "  ${finding}\n")
endforeach()

if(failures)
  message(FATAL_ERROR "Waits for a peer use QTRY_*_WITH_TIMEOUT(..., kelmtest::peerTimeout):\n${failures}")
endif()
message(STATUS "Test waits hold")
