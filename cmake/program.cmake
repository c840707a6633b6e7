# The main build's folder functions: unit tests, and a whole program folder.

# Unit tests, when tests are built: the files the SOURCES globs match as the executable <name>,
# linked with the LIBS, every test in it registered with CTest.
function(rfcalc_unit_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS")
  if(NOT BUILD_TESTING)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${arg_SOURCES})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  # Tests that make pictures through the programs' code load the picture module from the build.
  add_dependencies(${name} rfcalc_pictures)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
endfunction()

# A program folder: its sources as <name>_lib (main.cpp apart), the program <name>, and its unit
# tests (*_test.cpp) as <name>_tests.
function(rfcalc_program name)
  rfcalc_sources(sources ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name}_lib STATIC ${sources})
  target_link_libraries(${name}_lib PUBLIC console_model)

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib console_frontend)
  add_dependencies(${name} rfcalc_pictures)  # loaded when a picture is made

  rfcalc_unit_tests(${name}_tests SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp
    LIBS ${name}_lib console_testing GTest::gtest_main)
endfunction()
