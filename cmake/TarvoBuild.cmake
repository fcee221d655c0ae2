# Shared build settings: every target sees C++20, warnings, code page 932
# literals and wrapping 32-bit arithmetic (both machines of a network game
# must compute the same results).
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

find_program(TARVO_CCACHE ccache)
if(TARVO_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TARVO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${TARVO_CCACHE})
endif()

option(TARVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TARVO_FUZZ "Build the libFuzzer targets (clang only)" OFF)
option(TARVO_WERROR "Treat warnings as errors (CI)" OFF)

add_compile_options(-Wall -Wextra -fwrapv)
if(TARVO_WERROR)
  add_compile_options(-Werror)
endif()
if(TARVO_FUZZ)
  # The fuzz build (clang) instruments everything for libFuzzer. clang can
  # only write UTF-8 literals; that build compares no message texts.
  add_compile_options(-fsanitize=fuzzer-no-link)
else()
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8>
                      $<$<COMPILE_LANGUAGE:CXX>:-fexec-charset=CP932>)
endif()
# Debug and sanitizer builds poison the records the data base deletes (see
# ZEVDBRecord); the fuzzer, which parses without end, frees them.
if(NOT TARVO_FUZZ)
  add_compile_definitions($<$<OR:$<CONFIG:Debug>,$<BOOL:${TARVO_SANITIZE}>>:ZEV_POISON_FREED=1>)
endif()
if(TARVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The sanitizer must see the heap, so the memory pools are switched off.
  add_compile_definitions(ZEV_NO_POOLS=1)
endif()

# A library made of every source under the given folders (globbed, so a new
# class needs no edit here) and of the SOURCES named, less those EXCLUDEd.
# It links PUBLIC what its headers need and PRIVATE what only its sources
# do, so an include path (SDL's above all) reaches no further than it must.
# A set without sources yields an interface library, so dependants link the
# same way before and after.
function(tarvo_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;SOURCES;EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
  set(sources ${ARG_SOURCES})
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
  endif()
endfunction()
