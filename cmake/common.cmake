# What every build of the project's own code shares, the main build and the fuzz project alike:
# the language, the warnings, the floating-point rules, the sanitizer flags, and how a folder's
# sources are found. Include it right after project().

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
# An optimised build when none is named; a project may name another default before the include.
if(NOT RFCALC_DEFAULT_BUILD_TYPE)
  set(RFCALC_DEFAULT_BUILD_TYPE Release)
endif()
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE ${RFCALC_DEFAULT_BUILD_TYPE})
endif()
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The warnings every build of the project's own code treats as errors.
set(RFCALC_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wshadow -Wconversion -Wsign-conversion
  -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion
  -Wformat=2 -Wimplicit-fallthrough)

# Results must not depend on excess precision or contraction into fused multiply-adds.
add_compile_options(-ffp-contract=off -fno-fast-math)

# AddressSanitizer and UndefinedBehaviorSanitizer; an undefined-behaviour report stops the program
# like a crash.
set(RFCALC_SANITIZERS -fsanitize=address,undefined,float-cast-overflow,float-divide-by-zero
  -fno-sanitize-recover=all -fno-omit-frame-pointer)

# The sources of a library matched by the globs, without the unit tests (*_test.cpp) and a
# program's main.cpp.
function(rfcalc_sources out)
  file(GLOB sources CONFIGURE_DEPENDS ${ARGN})
  list(FILTER sources EXCLUDE REGEX "(_test|/main)\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
