# Build speed and warnings shared by every target.

find_program(KELM_CCACHE ccache)
if(KELM_CCACHE)
  # Precompiled headers need these sloppiness flags to be cacheable; the base dir lets
  # several build directories of one checkout share the cache.
  set(KELM_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      ${KELM_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KELM_LAUNCHER})
endif()

add_compile_options(-Wall -Wextra)
add_compile_definitions(QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)

# Every target of ours gets warnings, the shared precompiled Qt headers and coroutines.
# Targets built with the same flags can reuse another's precompiled header instead of
# compiling their own (REUSE_PCH_FROM other).
function(kelm_target_defaults target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "REUSE_PCH_FROM" "")
  if(arg_REUSE_PCH_FROM)
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE_PCH_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fcoroutines)
  endif()
endfunction()
