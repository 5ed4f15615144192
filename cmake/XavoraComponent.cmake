# One shared library per component folder: every .cpp/.h below the folder except
# its tests/ and bench/ folders.  Tests in tests/*.cpp become one GoogleTest
# program registered with CTest; benchmarks in bench/*.cpp one Google Benchmark
# program (built, never run by the test command).
function(xavora_component NAME)
  cmake_parse_arguments(ARG "" "EXCLUDE" "LIBS;TEST_LIBS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER _sources EXCLUDE REGEX "/(tests|bench)/")
  if(ARG_EXCLUDE)
    list(FILTER _sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(_cpp ${_sources})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(NOT _cpp)
    # Headers only so far: an interface target keeps dependents linkable.
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${NAME} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${NAME} SHARED ${_sources})
  target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${NAME} PUBLIC ${ARG_LIBS})

  if(XAVORA_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp
                                       ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
    if(_tests)
      add_executable(${NAME}_tests ${_tests})
      target_link_libraries(${NAME}_tests PRIVATE ${NAME} ${ARG_TEST_LIBS} GTest::gtest GTest::gmock Qt6::Widgets)
      target_compile_definitions(${NAME}_tests PRIVATE
        XAVORA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        XAVORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      target_sources(${NAME}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
      add_test(NAME ${NAME} COMMAND ${NAME}_tests)
      set_tests_properties(${NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/offscreen.json;QT_QPA_FONTDIR=/usr/share/fonts/truetype;XAVORA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
        TIMEOUT 900)
    endif()
  endif()

  if(XAVORA_BUILD_BENCHMARKS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench)
    file(GLOB _bench CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
    if(_bench)
      add_executable(${NAME}_bench ${_bench})
      target_link_libraries(${NAME}_bench PRIVATE ${NAME} ${ARG_TEST_LIBS} benchmark::benchmark Qt6::Widgets)
    endif()
  endif()
endfunction()
