# Fails when a layer of the application includes a header of a layer above it, or when anything
# but the device hub writes the app mode. The layers, bottom up (a folder of app/ each; the root
# view is main.* and my_app.*): core and localize, services, models, providers and inventory,
# components, shell, widgets, the root. A layer includes its own and those below, nothing else;
# there is no list of exceptions. Inside the widgets layer the feature folders meet only through
# their openers headers (below).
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

# Within the widgets layer each folder of app/widgets is a feature folder, except widgets/common,
# which holds what several of them share. A feature folder includes another one only through its
# openers header (widgets/<folder>/<folder>Openers.h: free functions that make or open that
# folder's screens); widgets/common includes no feature folder at all.
set(widget_include "#[ \t]*include[ \t]*[\"<]widgets/([A-Za-z0-9_]+)/([^\">]*)")
file(GLOB widget_entries LIST_DIRECTORIES true "${SOURCE_DIR}/app/widgets/*")
foreach(entry IN LISTS widget_entries)
  if(NOT IS_DIRECTORY "${entry}")
    continue()
  endif()
  get_filename_component(folder "${entry}" NAME)
  file(GLOB_RECURSE files "${entry}/*.h" "${entry}/*.cpp")
  kelm_find_lines(reaches "${files}" "${include_start}widgets/")
  foreach(finding IN LISTS reaches)
    if(NOT finding MATCHES "${widget_include}")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    if(target STREQUAL folder)
      continue()
    elseif(folder STREQUAL "common")
      string(APPEND failures "  widgets/common includes a feature folder: ${finding}\n")
    elseif(NOT target STREQUAL "common" AND NOT path STREQUAL "${target}Openers.h")
      string(APPEND failures "  ${folder} includes more of ${target} than its openers header: ${finding}\n")
    endif()
  endforeach()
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
