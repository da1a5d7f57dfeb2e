# pz_add_gtest(<name> SOURCES ... [LIBS ...] [LABELS ...] [FIXTURES ...])
# One CTest test per executable: under Wine a process start costs far more than
# a test case, so each binary runs all of its cases in one go.
function(pz_add_gtest name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS;FIXTURES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest_main GTest::gtest)
  if(CMAKE_CROSSCOMPILING)
    # Console subsystem so that the test's output reaches CTest through wine.
    target_link_options(${name} PRIVATE -mconsole)
    set(fix wine_bench ${A_FIXTURES})
  else()
    set(fix ${A_FIXTURES})
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}" TIMEOUT 300)
  if(fix)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fix}")
  endif()
endfunction()

# pz_add_e2e_test(<name> SOURCES ... [LIBS ...] [DEPENDS ...] [TIMEOUT <s>])
# A Windows test that drives the real PlZorve.exe from a test process through
# the driver: it needs the program, its hook library and the DEPENDS targets
# built, and holds the one Wine desktop while it runs (one PlZorve.exe per Wine
# session by its single-instance mutex, one keyboard, one pointer, one screen).
function(pz_add_e2e_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  pz_add_gtest(${name} SOURCES ${A_SOURCES} LIBS pz_driver ${A_LIBS} LABELS ui e2e)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  add_dependencies(${name} PlZorve plzhovlet ${A_DEPENDS})
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine_desktop TIMEOUT ${A_TIMEOUT})
endfunction()
