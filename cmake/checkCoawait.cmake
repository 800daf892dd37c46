# Fails on the co_await forms GCC 12 miscompiles (a program built with them resumed into garbage,
# or freed a string still in use): an await inside a condition or under &&, || or ?:, and a
# braced argument ({...}) or a conditional (a ? b : c) in the awaited call. Await into a named local first.
# Also refuses a wait on a signal through QCoro (qCoro(obj, &Class::signal)): a signal emitted twice in
# one turn of the event loop resumes a wait already over. Wait on core/oncePromise.h or
# core/workInFlight.h instead.
# Run by CTest as the "coawait" test: cmake -DSOURCE_DIR=<repository> -P checkCoawait.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "checkCoawait: SOURCE_DIR is not set")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/findLines.cmake)

file(GLOB_RECURSE files "${SOURCE_DIR}/app/*.cpp" "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/host/*.cpp"
     "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/tests/*.h")
set(failures "")
# Code only: a line with "/" before the await is taken for a comment.
kelm_find_lines(conditions "${files}" "^[^/]*((if|while)[ \t]*\\(.*co_await|(&&|\\|\\||\\?)[ \t]*!?co_await)")
foreach(finding IN LISTS conditions)
  string(APPEND failures "  an await in a condition: ${finding}\n")
endforeach()
kelm_find_lines(braced "${files}" "^[^/]*co_await[^;]*[(,][ \t]*\\{")
foreach(finding IN LISTS braced)
  string(APPEND failures "  a braced argument in an awaited call: ${finding}\n")
endforeach()
kelm_find_lines(chosen "${files}" "^[^/]*co_await[^;]*[^?]\\?[^?:;][^;]*:")
foreach(finding IN LISTS chosen)
  string(APPEND failures "  a conditional in an awaited call: ${finding}\n")
endforeach()
kelm_find_lines(signalWaits "${files}" "^[^/]*qCoro[ \t]*\\([^()]*,[ \t]*&")
foreach(finding IN LISTS signalWaits)
  string(APPEND failures "  a wait on a signal (firstEmission or WorkInFlight is safe): ${finding}\n")
endforeach()

if(failures)
  message(FATAL_ERROR "Awaits GCC 12 miscompiles, or unsafe waits:\n${failures}")
endif()
message(STATUS "No await GCC 12 miscompiles, no wait on a signal")
