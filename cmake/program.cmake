# A program folder: its sources as <name>_lib (main.cpp apart), the program <name>, and, when
# tests are built, its unit tests (*_test.cpp) as <name>_tests.
function(rfcalc_program name)
  rfcalc_sources(sources ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name}_lib STATIC ${sources})
  target_link_libraries(${name}_lib PUBLIC console_model)

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib console_frontend)

  if(BUILD_TESTING)
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE ${name}_lib console_testing GTest::gtest_main)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
