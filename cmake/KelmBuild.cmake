# Build speed and warnings shared by every target.
#
# Where a build's time goes: the optimising back end and debug info, far more than parsing.
# So: unity batches (each Qt header parsed once per batch), line tables only, a fast linker,
# and no relinking of executables when only the inside of the app library changed.

# ccache is called directly (a `cmake -E env` wrapper costs milliseconds per call). Its
# settings (base dir shared by several checkouts, the sloppiness precompiled headers need)
# come from scripts/build's environment.
find_program(KELM_CCACHE ccache)
if(KELM_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KELM_CCACHE})
endif()

# Every target is compiled in batches of about eight sources; code must build that way
# (no two sources of one target may define the same file-local name).
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

# A build made for one run of the tests (CI: `KELM_CI=ON scripts/test`), from scratch, that
# nobody runs, times or debugs: everything at the tests' -Og, the app library in batches of 32
# (KELM_APP_BATCH_SIZE: fewer, longer compiles, each parsing the headers its sources share once;
# an edit would recompile more, which such a build never sees; the clang check reads the same
# batches, so they build), and without the benches.
option(KELM_CI "Build for one run of the tests, as CI does" OFF)
set(KELM_APP_BATCH_SIZE ${CMAKE_UNITY_BUILD_BATCH_SIZE})
if(KELM_CI)
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-Og -DNDEBUG")
  set(KELM_APP_BATCH_SIZE 32)
endif()

# Line tables are enough for backtraces and profilers, and cost a fraction of full -g.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)

# Paths inside the checkout are written relative to it ("./app/...") in debug info and
# __FILE__, so that a second checkout finds the first one's objects in the compiler cache.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)

# An edit inside the app library relinks the library only: executables link against its
# interface, which such an edit leaves alone.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Tests (and the benchmarks' harness) are built lighter than the program: -Og keeps their
# behaviour at a fraction of the back end's time. Everything sharing the tests' precompiled
# header needs the same level.
set(KELM_TEST_OPTIMIZE $<$<NOT:$<CONFIG:Debug>>:-Og>)

# The fastest linker at hand.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold KELM_LINKER_MOLD)
if(KELM_LINKER_MOLD)
  add_link_options(-fuse-ld=mold)
else()
  check_linker_flag(CXX -fuse-ld=lld KELM_LINKER_LLD)
  if(KELM_LINKER_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

add_compile_options(-Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A batch puts several sources' anonymous namespaces in one file; GCC then warns about
  # every type holding one of them, which says nothing about the code.
  add_compile_options(-Wno-subobject-linkage)
endif()
add_compile_definitions(QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)

# AUTOMOC compiles the moc output of a target's headers in one file; a target whose headers
# declare no Qt class (most test areas: their classes are in their sources) gets an empty one,
# which would still load the precompiled header, half a second each. Should a header gain a
# Qt class, the file still builds, only without the precompiled header.
function(_kelm_lean_moc_file target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(headers "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
    if(source MATCHES "\\.h$")
      list(APPEND headers ${source})
    elseif(source MATCHES "\\.cpp$")
      # AUTOMOC also reads the header beside a source.
      string(REGEX REPLACE "\\.cpp$" ".h" beside ${source})
      if(EXISTS ${beside})
        list(APPEND headers ${beside})
      endif()
    endif()
  endforeach()
  foreach(header IN LISTS headers)
    file(STRINGS ${header} qt_class REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
    if(qt_class)
      return()
    endif()
  endforeach()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# AUTOMOC runs moc through cmake/moc.sh.in, which hides Qt's own include folders from it.
set(KELM_MOC ${CMAKE_BINARY_DIR}/kelmMoc.sh)
function(_kelm_own_moc target)
  get_property(made GLOBAL PROPERTY KELM_MOC_MADE)
  if(NOT made)
    file(GENERATE OUTPUT ${KELM_MOC} INPUT ${PROJECT_SOURCE_DIR}/cmake/moc.sh.in
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
    set_property(GLOBAL PROPERTY KELM_MOC_MADE ON)
  endif()
  set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE ${KELM_MOC})
endfunction()

# Every target of ours gets warnings, coroutines, moc on its own headers and, when it has enough
# sources to pay for one, the shared precompiled Qt headers. Targets built with the same flags can reuse
# another's precompiled header instead of compiling their own (REUSE_PCH_FROM other).
function(kelm_target_defaults target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "REUSE_PCH_FROM" "")
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources source_count)
  if(arg_REUSE_PCH_FROM)
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE_PCH_FROM})
  elseif(source_count GREATER 2)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  endif()
  _kelm_lean_moc_file(${target})
  if(CMAKE_HOST_UNIX)
    _kelm_own_moc(${target})
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fcoroutines)
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/clangCheck.cmake)
