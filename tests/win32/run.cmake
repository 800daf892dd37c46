# Configures, builds and runs tests/win32 in its own build folder with the mingw-w64 toolchain.
find_program(mingw_cxx x86_64-w64-mingw32-g++)
find_program(wine NAMES wine64 wine HINTS /usr/lib/wine)
find_program(xvfb_run xvfb-run)
if(NOT mingw_cxx OR NOT wine OR NOT xvfb_run)
  message(FATAL_ERROR "mingw-w64, Wine or xvfb-run is missing: run scripts/setup")
endif()

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGV}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
    -DKELM_QT_INCLUDES=${QT_INCLUDES})
run(${CMAKE_COMMAND} --build ${BINARY_DIR})
# One virtual display for every program of the run (see CMakeLists.txt, test "theme").
run(${xvfb_run} -a ${CMAKE_CTEST_COMMAND} --test-dir ${BINARY_DIR} --output-on-failure --parallel 4)
