# Compiler cache and warnings shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers need these sloppiness settings to hit the cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Source files compiled a few to a unit include each other, and GCC takes a
# class of one file's anonymous namespace used by the next for a header's.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)

# lld links in a fraction of the time and memory of GNU ld.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KORVEL_HAS_LLD)
if(KORVEL_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Debug information stays in .dwo files beside the objects instead of being
# copied into every program that links a library whole. Tools that cannot
# read .dwo files (valgrind 3.19) want -DKORVEL_SPLIT_DWARF=OFF.
option(KORVEL_SPLIT_DWARF "Keep debug information in .dwo files" ON)
if(KORVEL_SPLIT_DWARF AND NOT KORVEL_FUZZ)
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
  # The name indexes that -gsplit-dwarf adds are two thirds of a linked
  # program and only speed up gdb's start; they go after linking.
  set(strip_indexes "${CMAKE_OBJCOPY} --remove-section=.debug_gnu_pubnames --remove-section=.debug_gnu_pubtypes <TARGET>")
  string(APPEND CMAKE_CXX_LINK_EXECUTABLE " && ${strip_indexes}")
  string(APPEND CMAKE_CXX_CREATE_SHARED_LIBRARY " && ${strip_indexes}")
endif()

# Line tables only: enough for file and line in stack traces at a third of
# the size of full debug information. Test and benchmark programs carry none
# (their stack traces name functions from the symbol table) unless
# -DKORVEL_STRIP_TEST_DEBUG_INFO=OFF, as the sanitizer builds set (with split
# DWARF off) for file and line in their reports; anyone about to step through a program wants
# -DKORVEL_FULL_DEBUG_INFO=ON.
option(KORVEL_FULL_DEBUG_INFO "Full debug information, in test programs as well" OFF)
option(KORVEL_STRIP_TEST_DEBUG_INFO "Test and benchmark programs without debug information" ON)
if(NOT KORVEL_FULL_DEBUG_INFO AND NOT KORVEL_FUZZ)
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  if(KORVEL_STRIP_TEST_DEBUG_INFO)
    set(KORVEL_TEST_LINK_OPTIONS -Wl,--strip-debug)
    # What the link strips is not worth compiling.
    set(KORVEL_TEST_DEBUG_OPTIONS $<$<CONFIG:Debug,RelWithDebInfo>:-g0>)
  endif()
endif()

if(KORVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KORVEL_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  # Every symbol bound at load: the resolvers of the kernels chosen by the
  # processor run while the loader relocates their library, and call the
  # coverage hooks through its procedure linkage table, which a library
  # bound lazily has not filled in yet.
  add_link_options(-fsanitize=address,undefined LINKER:-z,now)
endif()
