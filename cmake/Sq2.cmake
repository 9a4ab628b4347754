# Warnings and sanitizers applied to every target of the project.
function(sq2_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  if(SQ2_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # Line tables only (function names, files and lines, inlined frames too):
    # all a sanitizer report shows, at half the compile time of full debug
    # information, whose variable tracking is the costliest pass on the test
    # files. A Debug build keeps full -g for the debugger.
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A static library made of every .cpp file directly in the calling folder.
function(sq2_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  sq2_target_options(${name})
  if(SQ2_SANITIZE)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# A test program's own code (fixtures, assertions, the expansions of the
# GoogleTest macros) is compiled at -Og: most of the build's time went into
# optimising it at -O2, and it runs for a small part of the tests' time. The
# libraries it tests keep the build type's optimisation.
function(sq2_test_program_options target)
  sq2_target_options(${target})
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
endfunction()
