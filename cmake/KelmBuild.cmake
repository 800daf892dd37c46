# Build speed and warnings shared by every target.

find_program(KELM_CCACHE ccache)
if(KELM_CCACHE)
  # Precompiled headers need these sloppiness flags to be cacheable; the base dir lets
  # several build directories of one checkout share the cache.
  set(KELM_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      ${KELM_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KELM_LAUNCHER})
endif()

add_compile_options(-Wall -Wextra)
add_compile_definitions(QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)

# Every target of ours gets warnings, the shared precompiled Qt headers and coroutines.
function(kelm_target_defaults target)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fcoroutines)
  endif()
endfunction()
