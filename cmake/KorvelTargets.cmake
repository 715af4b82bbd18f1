# Helpers that give every library and test the same shape.

# Test code is compiled at -Og: the code under test is in the libraries,
# built at the build type's level, and test code optimised further only
# costs build time (-Og takes an eighth less than -O1, and inlines less).
set(KORVEL_TEST_COMPILE_OPTIONS $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og> ${KORVEL_TEST_DEBUG_OPTIONS})
# Test files compiled together in one unit; the test programs' ALONE lists
# are made for this size.
set(KORVEL_TEST_UNITY_BATCH 8)

# Headers worth precompiling: Qt and Boost are the heavy ones. Qt's go only
# into targets that use Qt (the QT option below).
set(KORVEL_PCH_HEADERS
    <string> <vector> <map> <set> <deque> <memory> <functional> <typeinfo>
    <boost/intrusive_ptr.hpp>)
set(KORVEL_PCH_QT_HEADERS <QtCore/QString> <QtCore/QByteArray> <QtCore/QObject>)

# A precompiled header is some 100 MB, so targets share one per kind instead
# of building their own: with or without Qt, with or without GoogleTest. The
# compiler takes a header only where position-independence matches, and
# Qt's users are always -fPIC; other programs are -fPIE.
set(KORVEL_PCH_HOLDER_SOURCE ${CMAKE_CURRENT_LIST_DIR}/PchHolder.cpp)
function(korvel_pch_holder out use_qt use_gtest executable hidden)
  set(holder korvel_pch)
  set(headers ${KORVEL_PCH_HEADERS})
  if(use_qt)
    string(APPEND holder _qt)
    list(APPEND headers ${KORVEL_PCH_QT_HEADERS})
  elseif(executable)
    string(APPEND holder _pie)
  endif()
  if(use_gtest)
    string(APPEND holder _gtest)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(hidden)
    string(APPEND holder _hidden)
  endif()
  if(NOT TARGET ${holder})
    add_library(${holder} OBJECT ${KORVEL_PCH_HOLDER_SOURCE})
    if(use_qt)
      target_link_libraries(${holder} PRIVATE Qt5::Core)
    elseif(executable)
      set_property(TARGET ${holder} PROPERTY POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${holder} PRIVATE -fPIE)
    endif()
    if(use_gtest)
      target_link_libraries(${holder} PRIVATE GTest::gtest)
      target_compile_options(${holder} PRIVATE ${KORVEL_TEST_COMPILE_OPTIONS})
    endif()
    if(hidden)
      set_target_properties(${holder} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
    target_precompile_headers(${holder} PRIVATE ${headers})
  endif()
  set(${out} ${holder} PARENT_SCOPE)
endfunction()

# korvel_target_pch(TARGET USE_QT [GTEST])
function(korvel_target_pch target use_qt)
  get_target_property(type ${target} TYPE)
  set(use_gtest FALSE)
  if("${ARGN}" STREQUAL "GTEST")
    set(use_gtest TRUE)
  endif()
  set(executable FALSE)
  if(type STREQUAL "EXECUTABLE")
    set(executable TRUE)
  endif()
  # Clang takes a precompiled header only where the default visibility is
  # the same; GCC takes it either way.
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  set(hidden FALSE)
  if(visibility STREQUAL "hidden" AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(hidden TRUE)
  endif()
  korvel_pch_holder(holder "${use_qt}" ${use_gtest} ${executable} ${hidden})
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# Compiled resources all name their tables alike, and a file that makes
# templates once for every user (its name ends in Instances) is the heaviest
# unit already, which grows out of all measure in a batch: each of them is a
# unit of its own.
function(korvel_units_alone)
  foreach(source IN LISTS ARGN)
    if(source MATCHES "(^|/)qrc_[^/]*\\.cpp$|Instances\\.cpp$")
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# korvel_add_library(NAME [QT] [SHARED] SOURCES... [DEPS libs...] [INCLUDE_ROOT dir])
# A library whose headers are included relative to INCLUDE_ROOT. A layer
# that shared libraries use is SHARED: the process holds one copy of it and
# of its state, however many of its users are loaded. Any other is static
# and linked whole into its users, so classes that register themselves from
# static initializers are never dropped by the linker (a shared library
# keeps every object it is made of).
function(korvel_add_library name)
  cmake_parse_arguments(ARG "QT;SHARED" "INCLUDE_ROOT" "SOURCES;DEPS" ${ARGN})
  if(ARG_SHARED)
    set(impl ${name})
    add_library(${impl} SHARED ${ARG_SOURCES})
  else()
    set(impl ${name}_static)
    add_library(${impl} STATIC ${ARG_SOURCES})
  endif()
  korvel_units_alone(${ARG_SOURCES})
  target_include_directories(${impl} PUBLIC ${ARG_INCLUDE_ROOT})
  target_link_libraries(${impl} PUBLIC ${ARG_DEPS})
  korvel_target_pch(${impl} "${ARG_QT}")
  if(ARG_SHARED)
    set_property(GLOBAL APPEND PROPERTY KORVEL_SHARED_LAYERS ${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${impl}>")
  endif()
endfunction()

# korvel_add_test_support(NAME SOURCES... DEPS libs... [INCLUDES dirs...])
# Support code shared by several test programs (and benchmarks), compiled
# once; its folder, INCLUDES and the shared test support are on its users'
# include path. Built only for its users.
function(korvel_add_test_support name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;INCLUDES" ${ARGN})
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${ARG_SOURCES})
  list(GET ARG_SOURCES 0 first)
  get_filename_component(folder ${first} DIRECTORY)
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  endif()
  target_include_directories(${name} PUBLIC ${folder} ${ARG_INCLUDES} ${PROJECT_SOURCE_DIR}/testsupport)
  # Qt's core for the precompiled header the test programs share.
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} GTest::gtest GTest::gmock PRIVATE Qt5::Core)
  target_compile_options(${name} PRIVATE ${KORVEL_TEST_COMPILE_OPTIONS})
  korvel_target_pch(${name} TRUE GTEST)
endfunction()

# korvel_add_test(NAME [QT] [GUI] [WIDGETS] [XVFB] [SERIAL] SOURCES... DEPS libs...
#                 [INCLUDES dirs...] [ALONE sources...])
# One GoogleTest executable, registered with CTest case by case. QT is for
# a program that links Qt, itself or through its libraries: Qt makes it
# -fPIC, and it takes the precompiled header built that way. GUI runs
# the tests inside a QGuiApplication, WIDGETS inside a QApplication. XVFB
# runs them (and their discovery) in a virtual X server on the xcb platform,
# for tests that need a real OpenGL window; without xvfb-run they run as
# they are and skip what needs a display. SERIAL runs each test alone, for
# tests that measure real time and fail when other tests load the machine.
# The test files are compiled a few to a unit; ALONE names those (among
# SOURCES or not) that are compiled on their own, as their helpers' names
# clash with another file's.
find_program(KORVEL_XVFB_RUN xvfb-run)
function(korvel_add_test name)
  if(NOT KORVEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "QT;GUI;WIDGETS;XVFB;SERIAL" "" "SOURCES;DEPS;INCLUDES;ALONE" ${ARGN})
  list(APPEND ARG_SOURCES ${ARG_ALONE})
  list(REMOVE_DUPLICATES ARG_SOURCES)
  set_source_files_properties(${ARG_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
  if(ARG_WIDGETS)
    set(main korvel_widget_test_main)
    set(ARG_QT TRUE)
  elseif(ARG_GUI)
    set(main korvel_gui_test_main)
    set(ARG_QT TRUE)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${main} GTest::gtest GTest::gmock)
  target_link_options(${name} PRIVATE ${KORVEL_TEST_LINK_OPTIONS})
  target_compile_options(${name} PRIVATE ${KORVEL_TEST_COMPILE_OPTIONS})
  # Test files of one program share most of their headers: compiled a few
  # to a unit, each header is read and its templates made once a unit.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KORVEL_TEST_UNITY_BATCH})
  korvel_target_pch(${name} "${ARG_QT}" GTEST)
  if(ARG_XVFB AND KORVEL_XVFB_RUN)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/testsupport/xvfb-test-run)
  endif()
  if(ARG_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    # Listing the tests starts a virtual X server for XVFB tests, and an
    # instrumented build is slower still: 5 s was not always enough.
    DISCOVERY_TIMEOUT 60
    # One variable per property: a list in one value would lose all but the first.
    # The program's name as a label selects its tests (ctest -L).
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy"
      LABELS ${name} ${serial})
endfunction()
