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

# kx_test(<name> DEPS <targets>...)
#   One GoogleTest program per test folder, registered with CTest as one test.
#   Tests run from the build tree; KX_TEST_DATA points at the fixtures folder.
function(kx_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1")
endfunction()
