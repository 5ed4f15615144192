# The sanitizers' settings for every test of a sanitized build.  Leaks are
# checked when a program ends; the few that the outside libraries leave and
# the suite cannot avoid are suppressed in tests/lsan.supp, each with its
# reason.  With XAVORA_SANITIZER_REPORTS every report goes to a file of its
# own there (the process's number after it) instead of the test's output: a
# child process's report too, and one in a test whose output CTest cuts
# short.  XAVORA_SANITIZER_BUILD_ENV is the same without the reports folder,
# for the programs the build itself runs (their findings stop the build with
# the report in its output).
set(XAVORA_SANITIZER_REPORTS "" CACHE PATH "Folder for the sanitizers' reports (empty: in each test's output)")
set(_xav_asan_options "detect_leaks=1")
set(_xav_ubsan_options "print_stacktrace=1:halt_on_error=1")
set(_xav_lsan_options "suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
set(XAVORA_SANITIZER_BUILD_ENV
    "ASAN_OPTIONS=${_xav_asan_options};UBSAN_OPTIONS=${_xav_ubsan_options};LSAN_OPTIONS=${_xav_lsan_options}")
if(XAVORA_SANITIZER_REPORTS)
  string(APPEND _xav_asan_options ":log_path=${XAVORA_SANITIZER_REPORTS}/report")
  string(APPEND _xav_ubsan_options ":log_path=${XAVORA_SANITIZER_REPORTS}/report")
endif()
set(XAVORA_SANITIZER_ENV
    "ASAN_OPTIONS=${_xav_asan_options};UBSAN_OPTIONS=${_xav_ubsan_options};LSAN_OPTIONS=${_xav_lsan_options}")

# One shared library per component folder: every .cpp/.h below the folder except
# its tests/, bench/ and fuzz/ folders.  The tests of every tests/ folder below
# the component (tests mirror the source folders) become one GoogleTest program
# registered with CTest (TEST_SHARDS n: as n CTest entries, each running
# every n-th test); benchmarks in any bench/ folder one Google Benchmark
# program (built, never run by the test command).
#
# With XAVORA_UNITY_BUILD the library, its test program and its benchmarks
# compile in batches of UNITY_BATCH, TEST_UNITY_BATCH and BENCH_UNITY_BATCH
# sources (default 16 each).  With XAVORA_PRECOMPILED_HEADERS the library
# precompiles the headers PRECOMPILE names (<system> headers, or paths from
# the source root; ${XAVORA_PCH_CORE} and ${XAVORA_PCH_WIDGETS} below are the
# standard library's and Qt's) or reuses the precompiled header of the
# library PRECOMPILE_FROM; its test program and benchmarks reuse the
# library's.
function(xavora_component NAME)
  cmake_parse_arguments(ARG "" "EXCLUDE;TEST_SHARDS;UNITY_BATCH;TEST_UNITY_BATCH;BENCH_UNITY_BATCH;PRECOMPILE_FROM"
                        "LIBS;TEST_LIBS;PRECOMPILE" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER _sources EXCLUDE REGEX "/(tests|bench|fuzz)/")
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
  # No <NAME>_EXPORTS definition (nothing reads it): a precompiled header is
  # used only where the definitions it was made with are the same, and the
  # libraries and programs above reuse this library's.
  set_target_properties(${NAME} PROPERTIES DEFINE_SYMBOL "")
  target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${NAME} PUBLIC ${ARG_LIBS})
  _xavora_unity(${NAME} "${ARG_UNITY_BATCH}")
  set(_pch "")
  if(XAVORA_PRECOMPILED_HEADERS AND ARG_PRECOMPILE_FROM)
    set(_pch ${ARG_PRECOMPILE_FROM})
    target_precompile_headers(${NAME} REUSE_FROM ${_pch})
  elseif(XAVORA_PRECOMPILED_HEADERS AND ARG_PRECOMPILE)
    set(_pch ${NAME})
    set(_headers)
    foreach(_h IN LISTS ARG_PRECOMPILE)
      # A header of the source tree is included through the include path,
      # as every source includes it: the precompiled header then names it
      # as they do, also when the compiler cache hands this build a header
      # precompiled in another clone (GCC knows an included-once header by
      # its name, so a header named by another clone's path is read twice).
      if(_h MATCHES "^<")
        list(APPEND _headers ${_h})
      else()
        list(APPEND _headers <${_h}>)
      endif()
    endforeach()
    target_precompile_headers(${NAME} PRIVATE ${_headers})
  endif()

  if(XAVORA_BUILD_TESTS)
    file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
                                               ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER _tests INCLUDE REGEX "/tests/[^/]+$")
    set(_test_cpp ${_tests})
    list(FILTER _test_cpp INCLUDE REGEX "\\.cpp$")
    set_property(GLOBAL APPEND PROPERTY XAVORA_TEST_SOURCES ${_test_cpp})
    if(_tests)
      add_executable(${NAME}_tests ${_tests})
      target_link_libraries(${NAME}_tests PRIVATE ${NAME} ${ARG_TEST_LIBS} GTest::gtest GTest::gmock Qt6::Widgets)
      _xavora_unity(${NAME}_tests "${ARG_TEST_UNITY_BATCH}")
      _xavora_reuse_pch(${NAME}_tests "${_pch}")
      target_compile_definitions(${NAME}_tests PRIVATE
        XAVORA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        XAVORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      target_sources(${NAME}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
      # An assertion under an unbraced "if" expands to the test framework's
      # own if-else, which GCC takes for an ambiguous else; the tables of
      # cases give only the members a case needs, the rest keep their
      # defaults.  Neither is a fault of the tests.
      target_compile_options(${NAME}_tests PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-else>
                                                   -Wno-missing-field-initializers)
      # Tests of the form layer and of what is built on it run under the
      # program's own application object, so that an error escaping an event
      # is met there as in the program.
      if(NAME STREQUAL "XavForms" OR "XavForms" IN_LIST ARG_LIBS)
        target_compile_definitions(${NAME}_tests PRIVATE XAVORA_FORMS_APPLICATION)
      endif()
      set(_env "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/offscreen.json;QT_QPA_FONTDIR=/usr/share/fonts/truetype;XAVORA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
      set(_timeout 900)
      if(XAVORA_SANITIZE)
        # A finding ends the test program with the sanitizer's report, and
        # so does a leak when the program ends.
        string(APPEND _env ";${XAVORA_SANITIZER_ENV}")
        set(_timeout 3600)
      endif()
      if(ARG_TEST_SHARDS GREATER 1)
        # A long test program runs as several CTest entries, each one process
        # running every n-th test (GoogleTest's sharding), so that ctest -j
        # spreads it over the cores.  Each has a program folder of its own
        # (XAVORA_HOME), so that the shards never share the log or the
        # settings file a test writes there.  The program still runs whole by
        # hand.
        math(EXPR _lastShard "${ARG_TEST_SHARDS} - 1")
        foreach(_i RANGE ${_lastShard})
          math(EXPR _shown "${_i} + 1")
          set(_test ${NAME}_${_shown}of${ARG_TEST_SHARDS})
          set(_home ${CMAKE_BINARY_DIR}/test-home/${_test})
          file(MAKE_DIRECTORY ${_home})
          add_test(NAME ${_test} COMMAND ${NAME}_tests)
          set_tests_properties(${_test} PROPERTIES
            ENVIRONMENT "${_env};XAVORA_HOME=${_home};GTEST_TOTAL_SHARDS=${ARG_TEST_SHARDS};GTEST_SHARD_INDEX=${_i}"
            COST 1000 TIMEOUT ${_timeout})
        endforeach()
      else()
        add_test(NAME ${NAME} COMMAND ${NAME}_tests)
        set_tests_properties(${NAME} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT ${_timeout})
      endif()
    endif()
  endif()

  if(XAVORA_BUILD_BENCHMARKS)
    file(GLOB_RECURSE _bench CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER _bench INCLUDE REGEX "/bench/[^/]+$")
    if(_bench)
      add_executable(${NAME}_bench ${_bench})
      target_link_libraries(${NAME}_bench PRIVATE ${NAME} ${ARG_TEST_LIBS} benchmark::benchmark Qt6::Widgets)
      _xavora_unity(${NAME}_bench "${ARG_BENCH_UNITY_BATCH}")
      _xavora_reuse_pch(${NAME}_bench "${_pch}")
    endif()
  endif()

  # Fuzz entry points: fuzz/<name>_fuzz.cpp defines LLVMFuzzerTestOneInput;
  # each becomes a program that replays its corpus (fuzz/corpus/<name>/, or
  # the files and folders given on its command line) and a CTest test labelled
  # "fuzz".  Only with XAVORA_FUZZ, which also builds everything under the
  # address and undefined-behaviour sanitizers.
  if(XAVORA_FUZZ)
    file(GLOB _fuzz CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
    foreach(_entry IN LISTS _fuzz)
      get_filename_component(_stem ${_entry} NAME_WE)
      string(REGEX REPLACE "_fuzz$" "" _corpus ${_stem})
      add_executable(${_stem} ${_entry} ${PROJECT_SOURCE_DIR}/tests/fuzz_replay_main.cpp)
      target_link_libraries(${_stem} PRIVATE ${NAME} ${ARG_TEST_LIBS} Qt6::Widgets)
      target_compile_definitions(${_stem} PRIVATE
        XAVORA_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${_corpus}")
      add_test(NAME fuzz_${_corpus} COMMAND ${_stem})
      set_tests_properties(fuzz_${_corpus} PROPERTIES LABELS fuzz
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${XAVORA_SANITIZER_ENV}")
      if(XAVORA_LIBFUZZER)
        # The same entry point under libFuzzer (clang): scripts/test-sanitized
        # --fuzz runs each for a while over a copy of its corpus.
        add_executable(${_corpus}_libfuzzer ${_entry} ${PROJECT_SOURCE_DIR}/tests/fuzz_libfuzzer_init.cpp)
        target_link_libraries(${_corpus}_libfuzzer PRIVATE ${NAME} ${ARG_TEST_LIBS} Qt6::Widgets)
        target_link_options(${_corpus}_libfuzzer PRIVATE -fsanitize=fuzzer)
      endif()
    endforeach()
  endif()
endfunction()

function(_xavora_unity TARGET BATCH)
  if(NOT XAVORA_UNITY_BUILD)
    return()
  endif()
  if(NOT BATCH)
    set(BATCH 16)
  endif()
  set_target_properties(${TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BATCH})
endfunction()

# A program reuses the precompiled header of its library (DONOR: the library
# that made it).  The header was made for a shared library's
# position-independent code (-fPIC), and GCC refuses it for a program
# compiled as a position-independent executable (-fPIE): the program's own
# code is compiled -fPIC instead, which links into the same kind of
# executable.
function(_xavora_reuse_pch TARGET DONOR)
  if(NOT DONOR)
    return()
  endif()
  set_target_properties(${TARGET} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${TARGET} PRIVATE -fPIC)
  target_precompile_headers(${TARGET} REUSE_FROM ${DONOR})
endfunction()

# The standard library and Qt headers that most files include, for the
# components' PRECOMPILE lists: Qt Core, and Qt Gui and Widgets.
set(XAVORA_PCH_CORE
  <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <map> <memory>
  <optional> <set> <string> <unordered_map> <utility> <variant> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QMap> <QObject> <QRegularExpression> <QString> <QStringList> <QTextStream>
  <QVariant>)
set(XAVORA_PCH_WIDGETS
  <QApplication> <QColor> <QEvent> <QFont> <QFontMetrics> <QIcon> <QKeyEvent>
  <QMouseEvent> <QPainter> <QPixmap> <QTimer> <QWidget>)

# Every *_tests.cpp of the source tree must be part of a test program: a test
# file put where no component gathers it would otherwise be neither built nor
# run, silently.  Called once, after every component is declared.
function(xavora_check_test_files)
  if(NOT XAVORA_BUILD_TESTS)
    return()
  endif()
  get_property(_known GLOBAL PROPERTY XAVORA_TEST_SOURCES)
  file(GLOB_RECURSE _all ${PROJECT_SOURCE_DIR}/platform/*_tests.cpp
                         ${PROJECT_SOURCE_DIR}/libs/*_tests.cpp
                         ${PROJECT_SOURCE_DIR}/app/*_tests.cpp
                         ${PROJECT_SOURCE_DIR}/tests/*_tests.cpp
                         ${PROJECT_SOURCE_DIR}/fuzz/*_tests.cpp)
  set(_stray)
  foreach(_f IN LISTS _all)
    if(NOT _f IN_LIST _known)
      list(APPEND _stray ${_f})
    endif()
  endforeach()
  if(_stray)
    list(JOIN _stray "\n  " _text)
    message(FATAL_ERROR "These test files are part of no test program (put them in a tests/ folder of a component):\n  ${_text}")
  endif()
endfunction()
