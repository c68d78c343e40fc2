# kx_library(<target> [DEPS <targets>...])
#   One static library per source folder: every .cpp of the calling folder
#   (not its subfolders) is part of it. Public include root is the project root,
#   so code includes "base/ut_trace.h", "platform/os/os_ini.h" and so on.
function(kx_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder whose units are all headers so far.
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} ${scope} ${ARG_DEPS})
endfunction()

# kx_test_flags(<target>)
#   Compile options of the tests' own code. The code under test carries the
#   sanitizers in full; the tests' own files need no checks for undefined
#   behaviour and only line tables for their stack traces, which at -O0 halves
#   their compile time.
function(kx_test_flags target)
  if(KX_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined -g1)
  endif()
endfunction()

# The sanitizer's settings of every test run. The quarantine that finds a use
# after free keeps the last 64 MB freed (the default is 256 MB): the tests make
# many short-lived processes, and the password hashing's hundreds of thousands
# of small allocations otherwise walk through a quarter gigabyte of fresh pages
# in each of them.
set(KX_TEST_ASAN_OPTIONS "ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64")

# kx_test_cost(<name> <seconds>)
#   ctest -j starts the tests of the highest cost first, so that a long test
#   does not start last and run alone; a fresh build tree has no measured
#   costs yet. <seconds>: the whole program's time on two cores (<name> as
#   kx_test or kx_test_on_postgres name it, the latter with "_pg"), shared by
#   its shards. Called before the program is registered.
function(kx_test_cost name seconds)
  set_property(GLOBAL PROPERTY KX_COST_${name} ${seconds})
endfunction()

# Gives the tests of one program their share of its cost (kx_test_cost).
function(kx_set_cost name)
  get_property(seconds GLOBAL PROPERTY KX_COST_${name})
  if(NOT seconds)
    return()
  endif()
  list(LENGTH ARGN count)
  math(EXPR each "${seconds} / ${count}")
  set_tests_properties(${ARGN} PROPERTIES COST ${each})
endfunction()

# Settings of every target that holds the tests' own code (a test program or
# a fixture library): their compile flags, the folder names they see, and
# GoogleTest's header, the heaviest include of every test file, parsed once
# for all of them (the support objects own it). The header is compiled for
# position-independent executables, so every such target is compiled so.
function(kx_test_target target)
  kx_test_flags(${target})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${target} PRIVATE -fPIE)
  target_precompile_headers(${target} REUSE_FROM kx_test_support)
  target_compile_definitions(${target} PRIVATE
    KX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KX_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# kx_test_fixture(<target> <sources>... DEPS <targets>...)
#   A fixture that test programs of several folders share (a database with
#   its helpers): compiled once into the static library <target>, which those
#   programs link. Its sources belong to the calling folder but not to the
#   folder's own program (kx_test leaves them out); call it before kx_test.
function(kx_test_fixture target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  list(TRANSFORM ARG_UNPARSED_ARGUMENTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_library(${target} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} GTest::gtest)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  kx_test_target(${target})
  set_property(DIRECTORY APPEND PROPERTY KX_TEST_FIXTURE_SOURCES ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# kx_test(<name> [SHARDS <n>] DEPS <targets>...)
#   One GoogleTest program per test folder, registered with CTest as one test,
#   or as <n> tests that ctest may run side by side (a long program).
#   Tests run from the build tree; KX_TEST_DATA points at the fixtures folder.
function(kx_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_property(fixtures DIRECTORY PROPERTY KX_TEST_FIXTURE_SOURCES)
  if(fixtures)
    list(REMOVE_ITEM sources ${fixtures})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} $<TARGET_OBJECTS:kx_test_support>)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  kx_test_target(${name})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  if(ARG_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${KX_TEST_ASAN_OPTIONS}")
    kx_set_cost(${name} ${name})
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_${shard} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}_${shard} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;${KX_TEST_ASAN_OPTIONS};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    list(APPEND tests ${name}_${shard})
  endforeach()
  kx_set_cost(${name} ${tests})
endfunction()

# kx_test_on_postgres(<name> [SHARDS <n>] [FILTER <gtest filter>])
#   Runs the test program <name> a second time on the PostgreSQL server of the
#   test run (the fixture kx_pg of tests/CMakeLists.txt): KX_TEST_PG names the
#   server, PGPASSFILE gives the password. SHARDS splits a long program into
#   that many tests that ctest may run side by side. FILTER runs only the
#   tests it names (a program whose other tests hold no database).
function(kx_test_on_postgres name)
  cmake_parse_arguments(ARG "" "SHARDS;FILTER" "" ${ARGN})
  if(NOT TARGET ${name} OR NOT KX_PG_DIR)
    return()
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test ${name}_pg)
    set(env "QT_QPA_PLATFORM=offscreen" "${KX_TEST_ASAN_OPTIONS}"
            "KX_TEST_PG=postgresql:host=${KX_PG_DIR} port=5432 user=kx" "PGPASSFILE=${KX_PG_DIR}/pgpass")
    if(ARG_SHARDS GREATER 1)
      set(test ${name}_pg_${shard})
      list(APPEND env "GTEST_TOTAL_SHARDS=${ARG_SHARDS}" "GTEST_SHARD_INDEX=${shard}")
    endif()
    set(args --gtest_brief=1)
    if(ARG_FILTER)
      list(APPEND args "--gtest_filter=${ARG_FILTER}")
    endif()
    add_test(NAME ${test} COMMAND ${name} ${args})
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED kx_pg ENVIRONMENT "${env}")
    list(APPEND tests ${test})
  endforeach()
  kx_set_cost(${name}_pg ${tests})
endfunction()

# kx_unity(<target> "<units>..." ...)
#   Compiles the units of each quoted list together, as one translation unit
#   (a unity build): the headers they share are parsed once per group instead
#   of once per unit, which on two cores is most of a folder's compile time.
#   A unit in no list compiles alone, as a new unit does until it joins a
#   group. Units that define the same file-local name (in an anonymous
#   namespace or static) cannot share a group: put them in different ones.
#   -DCMAKE_UNITY_BUILD=OFF compiles every unit alone.
function(kx_unity target)
  if(NOT TARGET ${target} OR (DEFINED CMAKE_UNITY_BUILD AND NOT CMAKE_UNITY_BUILD))
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set(index 0)
  foreach(group ${ARGN})
    math(EXPR index "${index} + 1")
    separate_arguments(units UNIX_COMMAND "${group}")
    set_source_files_properties(${units} PROPERTIES UNITY_GROUP ${target}_${index})
  endforeach()
endfunction()
