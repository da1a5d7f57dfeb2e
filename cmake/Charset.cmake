# Every narrow string literal of the program is Shift-JIS (code page 932), the ANSI
# code page the system runs in. Sources stay UTF-8; the compiler converts each
# literal at build time, so "表" is the two bytes 95 5C in the object file.
# u8"..." literals stay UTF-8 for the few places (tests, tools) that want them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-finput-charset=UTF-8 -fexec-charset=CP932)
  # The standard <chrono> has a literal that code page 932 cannot hold; see the shim.
  include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/cp932-shim)
else()
  # clang keeps literals in UTF-8. Only the fuzz build uses it, and the fuzz
  # targets check robustness, not texts.
  add_compile_definitions(PZ_UTF8_LITERALS=1)
endif()
