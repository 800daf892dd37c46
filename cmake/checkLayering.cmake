# Fails when a layer of the application includes a header of a layer above it, or when anything
# but the device hub writes the app mode. The layers, bottom up (a folder of app/ each; the root
# view is main.* and my_app.*): core and localize, services, models, providers and inventory,
# components, shell, widgets, the root. A layer includes its own and those below, nothing else;
# there is no list of exceptions.
# Run by CTest as the "layering" test: cmake -DSOURCE_DIR=<repository> -P checkLayering.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "checkLayering: SOURCE_DIR is not set")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/findLines.cmake)

# Each layer: its folders, then what lies above it.
set(layers core services models providers components shell widgets)
set(core_folders core localize)
set(services_folders services)
set(models_folders models)
set(providers_folders providers inventory)
set(components_folders components)
set(shell_folders shell)
set(widgets_folders widgets)

set(include_start "^[ \t]*#[ \t]*include[ \t]*[\"<]")
set(failures "")
set(above "")
list(REVERSE layers)
foreach(layer IN LISTS layers)
  set(files "")
  foreach(folder IN LISTS ${layer}_folders)
    file(GLOB_RECURSE found "${SOURCE_DIR}/app/${folder}/*.h" "${SOURCE_DIR}/app/${folder}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  string(JOIN "|" above_folders ${above})
  set(pattern "${include_start}(my_app|main)\\.h")
  if(above_folders)
    string(APPEND pattern "|${include_start}(${above_folders})/")
  endif()
  kelm_find_lines(upward "${files}" "${pattern}")
  foreach(finding IN LISTS upward)
    string(APPEND failures "  ${layer} includes a layer above it: ${finding}\n")
  endforeach()
  list(APPEND above ${${layer}_folders})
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
