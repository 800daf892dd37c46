# Fails when a test, the test support or the gallery clicks a widget itself (QTest::mouseClick,
# or a button's click()):
# such a click reaches the widget whatever its size and whatever covers it, so a control no
# finger can touch passes.
# Taps go through tests/support/tap.h (kelmtest::tap, tapCard, tapTile, longPress), which tap
# where the target is drawn and fail on a hidden, zero-sized, outside or covered one; they
# alone send the clicks.
# Run by CTest as the "testTaps" test: cmake -DSOURCE_DIR=<repository> -P checkTestTaps.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "checkTestTaps: SOURCE_DIR is not set")
endif()

file(GLOB_RECURSE tap_files "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
     "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")
list(FILTER tap_files EXCLUDE REGEX "/tests/support/tap\\.cpp$")
include(${CMAKE_CURRENT_LIST_DIR}/findLines.cmake)
# Code only: a line with "/" before the click is taken for a comment.
kelm_find_lines(clicks "${tap_files}" "^[^/]*QTest::mouse(Click|DClick)[ \t]*\\(")
# A button's click() skips the finger as well.
kelm_find_lines(calls "${tap_files}" "^[^/]*[.>]click[ \t]*\\([ \t]*\\)")
set(failures "")
foreach(finding IN LISTS clicks calls)
  string(APPEND failures "  ${finding}\n")
endforeach()

if(failures)
  message(FATAL_ERROR "Tap through kelmtest::tap (tests/support/tap.h), not QTest::mouseClick:\n${failures}")
endif()
message(STATUS "Test taps hold")
