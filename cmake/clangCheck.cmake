# The application is built with GCC; clang must keep accepting it too (the fuzz targets build
# with clang, and clang refuses some code GCC lets through). So clang reads every source of a
# target without compiling it (-fsyntax-only), 32 sources at a time: the headers they share are
# read once per batch, which halves the time against the unity build's eight (a target defines no
# file-local name twice, so any batch reads). Each batch is a build step with its header
# dependencies, so an edit re-reads only its batch.
#
#   kelm_clang_check(app)   # after every source of the target has been added
#
# Off where clang is missing or already the compiler (the fuzz build), or with
# -DKELM_CLANG_CHECK=OFF.

find_program(KELM_CLANG clang++)
if(KELM_CLANG AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(KELM_CLANG_CHECK_DEFAULT ON)
else()
  set(KELM_CLANG_CHECK_DEFAULT OFF)
endif()
option(KELM_CLANG_CHECK "Check that clang accepts the application's sources" ${KELM_CLANG_CHECK_DEFAULT})
if(KELM_CLANG_CHECK AND NOT KELM_CLANG)
  message(FATAL_ERROR "KELM_CLANG_CHECK needs clang++ (scripts/setup installs it)")
endif()

function(kelm_clang_check target)
  if(NOT KELM_CLANG_CHECK)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_clang)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)

  # The target's flags as clang takes them: its include folders (and those of what it links)
  # as system folders, so that clang keeps quiet about Qt's headers, less the compiler's own
  # (which would hide the C library from <cmath>, as CMake knows to leave them out), and its
  # definitions.
  set(implicit "")
  foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" folder "${folder}")
    list(APPEND implicit "${folder}")
  endforeach()
  list(JOIN implicit "|" implicit)
  set(includes "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^(${implicit})/?$>")
  set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  set(flags
    "$<$<BOOL:${includes}>:-isystem$<JOIN:${includes},$<SEMICOLON>-isystem>>"
    "-isystem${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include"
    "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},$<SEMICOLON>-D>>"
    -std=c++20 -fPIC -w)

  # Where ccache is at hand (not CI's one build from scratch), each batch goes through it, so that
  # another checkout finds the batches read before (a batch names its sources relative to itself).
  # Then there is no precompiled header: it names its checkout, and no batch read on it would
  # be found from another. Else the same Qt headers the GCC build precompiles are precompiled.
  if(KELM_CCACHE AND NOT KELM_CI)
    set(launcher ${KELM_CCACHE})
    set(pch "")
    set(use_pch "")
  else()
    set(launcher "")
    set(pch ${dir}/pch.h.pch)
    set(use_pch -include-pch ${pch})
    add_custom_command(
      OUTPUT ${pch}
      COMMAND ${KELM_CLANG} ${flags} -x c++-header ${PROJECT_SOURCE_DIR}/cmake/pch.h -o ${pch}
              -MD -MF ${pch}.d -MT ${pch}
      DEPENDS ${PROJECT_SOURCE_DIR}/cmake/pch.h
      DEPFILE ${pch}.d
      COMMENT "Precompiling the Qt headers for clang (${target})"
      COMMAND_EXPAND_LISTS VERBATIM)
  endif()

  # Its sources in order; a source kept out of the unity build (with folders of its own) is
  # read on its own, with those folders.
  set(stamps "")
  set(batch "")
  set(count 0)
  set(alone "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
    get_source_file_property(generated ${source} GENERATED)
    if(generated)
      continue()  # compiled resources
    endif()
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      list(APPEND alone ${source})
      continue()
    endif()
    list(APPEND batch ${source})
    list(LENGTH batch size)
    if(size EQUAL 32)
      _kelm_clang_check_batch(${target} ${count} "${batch}" "")
      math(EXPR count "${count} + 1")
      set(batch "")
    endif()
  endforeach()
  if(batch)
    _kelm_clang_check_batch(${target} ${count} "${batch}" "")
    math(EXPR count "${count} + 1")
  endif()
  foreach(source IN LISTS alone)
    get_source_file_property(own_includes ${source} INCLUDE_DIRECTORIES)
    if(NOT own_includes)
      set(own_includes "")
    endif()
    _kelm_clang_check_batch(${target} ${count} "${source}" "${own_includes}")
    math(EXPR count "${count} + 1")
  endforeach()

  # Batches of an earlier configuration that no longer exist.
  file(GLOB made ${dir}/batch_*.cpp)
  foreach(file IN LISTS made)
    string(REGEX MATCH "batch_([0-9]+)\\.cpp$" _ "${file}")
    if(CMAKE_MATCH_1 GREATER_EQUAL count)
      file(REMOVE ${file})
    endif()
  endforeach()

  add_custom_target(${target}_clang_check ALL DEPENDS ${stamps})
  # The moc output some sources include.
  add_dependencies(${target}_clang_check ${target}_autogen)
  set_property(DIRECTORY APPEND PROPERTY ADDITIONAL_CLEAN_FILES ${dir})
endfunction()

# One batch: a file that includes its sources, read by clang; its stamp is the build step's
# output. Uses `dir`, `flags`, `implicit`, `launcher`, `pch`, `use_pch` and `stamps` of the
# caller.
macro(_kelm_clang_check_batch target index sources own_includes)
  set(_file ${dir}/batch_${index}.cpp)
  set(_content "// Made by cmake/clangCheck.cmake: sources of ${target} that clang reads together.\n")
  foreach(_source IN ITEMS ${sources})
    cmake_path(RELATIVE_PATH _source BASE_DIRECTORY ${dir})
    string(APPEND _content "#include \"${_source}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${_file} CONTENT "${_content}" @ONLY)
  set(_extra "")
  if(NOT "${own_includes}" STREQUAL "")
    set(_own "$<FILTER:${own_includes},EXCLUDE,^(${implicit})/?$>")
    set(_extra "$<$<BOOL:${_own}>:-isystem$<JOIN:${_own},$<SEMICOLON>-isystem>>")
  endif()
  set(_stamp ${_file}.checked)
  add_custom_command(
    OUTPUT ${_stamp}
    COMMAND ${launcher} ${KELM_CLANG} ${_extra} ${flags} ${use_pch} -fsyntax-only ${_file}
            -MD -MF ${_stamp}.d -MT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${_file} ${pch}
    DEPFILE ${_stamp}.d
    COMMENT "Checking ${target}'s sources with clang (batch ${index})"
    COMMAND_EXPAND_LISTS VERBATIM)
  list(APPEND stamps ${_stamp})
endmacro()
