# Kept for the folders that include it: cmake/Charset.cmake now gives clang no
# -fexec-charset at all, so this only removes the flag should it still be there.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  get_property(pz_opts DIRECTORY PROPERTY COMPILE_OPTIONS)
  list(REMOVE_ITEM pz_opts -fexec-charset=CP932)
  set_property(DIRECTORY PROPERTY COMPILE_OPTIONS ${pz_opts})
endif()
