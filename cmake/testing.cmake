# Tests, fuzz targets and benchmarks. The three functions share these arguments:
#
#     SOURCES <file>...
#     LINK <target>...    further libraries; a module's name links that module's objects
#     HARNESS             runs the whole program off-screen (tests/harness)
#     INSIDE <module>     with HARNESS: the test is built into the module's file, which the harness
#                         loads in place of the ordinary one, so the test reaches the very objects
#                         that the program runs
#
# Programs land in bin/ of the build folder.
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Test)
include(GoogleTest)
enable_testing()

set(QX_BIN_DIR ${PROJECT_BINARY_DIR}/bin)
file(CREATE_LINK ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/source SYMBOLIC)

add_custom_target(tests)
add_custom_target(benchmarks)
add_custom_target(fuzzers)

# Everything in tests/support; any test may use it.
add_library(test_support STATIC EXCLUDE_FROM_ALL)
target_link_libraries(test_support PUBLIC clients GTest::gmock GTest::gtest)

add_library(harness STATIC EXCLUDE_FROM_ALL ${no_sources})
target_link_libraries(harness PUBLIC test_support PRIVATE Qt6::Widgets Qt6::PrintSupport Qt6::Test)
target_compile_definitions(harness PRIVATE QT_NO_KEYWORDS)

macro(qx_parse_program_arguments)
    cmake_parse_arguments(arg "HARNESS" "LABEL;INSIDE" "SOURCES;LINK" ${ARGN})
endmacro()

function(qx_add_program name)
    if(arg_INSIDE)
        set(code ${name}_code)
        get_target_property(file_name ${arg_INSIDE}_entry QX_FILE_NAME)
        add_library(${code} SHARED EXCLUDE_FROM_ALL ${arg_SOURCES})
        set_target_properties(${code} PROPERTIES OUTPUT_NAME ${file_name} PREFIX "" SUFFIX ""
            LIBRARY_OUTPUT_DIRECTORY ${QX_BIN_DIR}/${name}.d)
        target_link_libraries(${code} PRIVATE
            ${arg_INSIDE} ${arg_INSIDE}_entry ${arg_INSIDE}_resources)
        target_link_options(${code} PRIVATE LINKER:--undefined=QxRunTests)
        add_executable(${name} EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
        target_link_libraries(${name} PRIVATE ${code})
    else()
        set(code ${name})
        add_executable(${name} EXCLUDE_FROM_ALL ${arg_SOURCES})
    endif()
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${QX_BIN_DIR} ENABLE_EXPORTS ON)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/known_leaks.cpp)
    target_link_libraries(${code} PRIVATE ${arg_LINK} test_support)

    # A test sees the first module that it links as that module's own sources do.
    foreach(module IN LISTS arg_INSIDE arg_LINK)
        if(TARGET ${module}_ids AND NOT module STREQUAL "core")
            string(TOUPPER ${module} upper)
            target_compile_definitions(${code} PRIVATE QX_IN_${upper})
            break()
        endif()
    endforeach()

    if(arg_HARNESS OR arg_INSIDE)
        target_link_libraries(${code} PRIVATE harness)
        add_dependencies(${code} app)
    endif()
endfunction()

# qx_test(<name> LABEL <label> ...): a GoogleTest program.
function(qx_test name)
    qx_parse_program_arguments(${ARGN})
    qx_add_program(${name})
    add_dependencies(tests ${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
        PROPERTIES LABELS ${arg_LABEL} TIMEOUT 300)
endfunction()

# qx_bench(<name> ...): the program bench_<name>, for `scripts/bench <name>`. It has a main of its
# own or, to use the harness, is written as GoogleTest cases.
function(qx_bench name)
    qx_parse_program_arguments(${ARGN})
    list(APPEND arg_LINK benchmark::benchmark)
    qx_add_program(bench_${name})
    add_dependencies(benchmarks bench_${name})
endfunction()

# qx_fuzz(<name> LABEL <label> ...): the program fuzz_<name>, for `scripts/fuzz <name>`. Without
# libFuzzer it is a test that replays the files of tests/fuzz/corpus/<name>. Takes no INSIDE.
function(qx_fuzz name)
    qx_parse_program_arguments(${ARGN})
    if(NOT QX_FUZZ)
        list(APPEND arg_SOURCES ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    endif()
    qx_add_program(fuzz_${name})
    add_dependencies(fuzzers fuzz_${name})
    if(QX_FUZZ)
        target_link_libraries(fuzz_${name} PRIVATE libfuzzer_main)
    else()
        add_dependencies(tests fuzz_${name})
        add_test(NAME Replay.${name}
            COMMAND fuzz_${name} ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
        set_tests_properties(Replay.${name} PROPERTIES LABELS ${arg_LABEL} TIMEOUT 300)
    endif()
endfunction()

add_library(libfuzzer_main INTERFACE)
target_link_options(libfuzzer_main INTERFACE -fsanitize=fuzzer)
