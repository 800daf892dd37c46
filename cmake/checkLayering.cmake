# Fails when app/core includes a header of a layer above it (models, providers, components,
# widgets, the shell or the root view), or when anything but the device hub writes the app mode.
# Run by CTest as the "layering" test: cmake -DSOURCE_DIR=<repository> -P checkLayering.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "checkLayering: SOURCE_DIR is not set")
endif()

set(failures "")

include(${CMAKE_CURRENT_LIST_DIR}/findLines.cmake)

file(GLOB_RECURSE core_files "${SOURCE_DIR}/app/core/*.h" "${SOURCE_DIR}/app/core/*.cpp")
kelm_find_lines(upward "${core_files}"
  "^[ \t]*#[ \t]*include[ \t]*[\"<](models|providers|components|widgets|shell|inventory)/|^[ \t]*#[ \t]*include[ \t]*[\"<](my_app|main)\\.h")
foreach(finding IN LISTS upward)
  string(APPEND failures "  core includes a layer above it: ${finding}\n")
endforeach()

file(GLOB_RECURSE app_files "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp")
list(FILTER app_files EXCLUDE REGEX "/app/(providers/deviceHub|core/utilsValues)\\.cpp$")
kelm_find_lines(writers "${app_files}" "Utils::setAppMode[ \t]*\\(")
foreach(finding IN LISTS writers)
  string(APPEND failures "  only the device hub writes the app mode: ${finding}\n")
endforeach()

if(failures)
  message(FATAL_ERROR "Layering broken:\n${failures}")
endif()
message(STATUS "Layering holds")
