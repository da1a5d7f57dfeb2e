# GoogleTest: Debian's library natively; built from its sources with the cross compiler.
if(CMAKE_CROSSCOMPILING)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest's own sources are not ours to keep warning-clean or in Shift-JIS.
  foreach(t gtest gtest_main gmock gmock_main)
    target_compile_options(${t} PRIVATE -w -fexec-charset=UTF-8)
  endforeach()
  # GoogleTest's own CMake already provides the GTest:: aliases.
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
