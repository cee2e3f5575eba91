# Warnings and conventions shared by every target of our own code.
function(tarvo_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /WX)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  endif()
endfunction()

# A Windows program linked so that it needs no MinGW runtime DLL beside it:
# it must run on a desktop that has only the system DLLs.
function(tarvo_windows_program target)
  if(MINGW)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# Most of a test program's compile time goes to reading the same standard and
# GoogleTest headers again for every file, so the Linux builds precompile them
# once per group of targets built with the same flags. The Windows build does
# without: the product then compiles without them, and a missing include still
# shows there.
if(WIN32)
  set(tarvo_pch_default OFF)
else()
  set(tarvo_pch_default ON)
endif()
option(TARVO_PCH "Precompile the standard (and GoogleTest) headers" ${tarvo_pch_default})
set(tarvo_std_headers
  <algorithm> <array> <atomic> <chrono> <cstddef> <cstdint> <cstring> <functional> <map> <memory> <mutex>
  <optional> <set> <span> <sstream> <string> <string_view> <thread> <utility> <vector>)

# target: a library of ours (GROUP libraries), a test program (GROUP tests) or
# a fuzz target (GROUP fuzz); the first of a group makes the headers, the
# others reuse them.
function(tarvo_precompiled target group)
  if(NOT TARVO_PCH)
    return()
  endif()
  get_property(first GLOBAL PROPERTY tarvo_pch_${group})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
    return()
  endif()
  set(headers ${tarvo_std_headers})
  if(group STREQUAL "tests")
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  set_property(GLOBAL PROPERTY tarvo_pch_${group} ${target})
endfunction()

# A test program: its files are compiled in batches of eight, each batch one
# translation unit, because most of a test file's compile time goes to the
# same headers and the same GoogleTest and fixture templates, which a batch
# reads and instantiates once. Names a test file keeps to itself (even in an
# anonymous namespace) must so differ from its neighbours'.
function(tarvo_test_program target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  tarvo_precompiled(${target} tests)
endfunction()
