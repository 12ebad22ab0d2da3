# Helpers that give every library, test, fuzz target and benchmark the same settings,
# and that record which library may use which, so the layering can be checked.

add_library(lumora_build_settings INTERFACE)
target_include_directories(lumora_build_settings INTERFACE
    "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/src")
target_compile_options(lumora_build_settings INTERFACE
    -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC 12 reports -Wrestrict inside std::string for "literal" + string at -O2 and above
# (GCC bug 105329), a false positive that fixes in our code can only dodge.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(lumora_build_settings INTERFACE -Wno-restrict)
endif()
target_compile_definitions(lumora_build_settings INTERFACE QT_NO_KEYWORDS)

# Where the resources are, for the one place that finds them and for tests and benchmarks.
# Kept off every other target: a path of the checkout in every command line would make each
# checkout compile the whole tree again instead of sharing the compiler cache.
add_library(lumora_resource_paths INTERFACE)
target_compile_definitions(lumora_resource_paths INTERFACE
    LUMORA_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources"
    LUMORA_INSTALLED_RESOURCES="${CMAKE_INSTALL_PREFIX}/share/lumora")


# lumora_add_library(<name> SOURCES <files> [DEPS <our libraries>] [LINKS <outside libraries>])
# DEPS are our own libraries and are the only ones whose headers the library may include.
function(lumora_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC lumora_build_settings ${ARG_DEPS} ${ARG_LINKS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(LUMORA_FUZZ)
        # The product's own code is what a campaign explores: coverage-guided and sanitized.
        # Whatever links the library gets the sanitizer runtimes.
        target_compile_options(${name} PRIVATE ${LUMORA_FUZZ_INSTRUMENTATION})
        target_link_options(${name} INTERFACE -fsanitize=address,undefined)
    endif()
    set_property(GLOBAL APPEND PROPERTY LUMORA_LIBRARIES ${name})
    set_property(GLOBAL PROPERTY LUMORA_DEPS_${name} "${ARG_DEPS}")
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(GLOBAL PROPERTY LUMORA_FOLDER_${name} "${folder}")
endfunction()

# lumora_add_test(<name> SOURCES <files> LIBS <libraries> [QT] [WIDGETS] [XVFB] [LABELS <labels>])
# QT starts a QGuiApplication on the offscreen platform before the tests run, WIDGETS a
# QApplication (widgets) on the same platform; XVFB marks
# tests that need a real X display (OpenGL, windows): the test script runs them under
# xvfb-run with the xcb platform.
function(lumora_add_test name)
    cmake_parse_arguments(ARG "QT;WIDGETS;XVFB" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_WIDGETS)
        target_link_libraries(${name} PRIVATE lumora_qt_widgets_test_main)
    elseif(ARG_QT OR ARG_XVFB)
        target_link_libraries(${name} PRIVATE lumora_qt_test_main)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    target_link_libraries(${name} PRIVATE lumora_build_settings lumora_resource_paths
                                          GTest::gtest GTest::gmock lumora_test_support
                                          ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        LUMORA_TEST_OUTPUT="${PROJECT_BINARY_DIR}/test-output/${name}"
        LUMORA_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
    if(ARG_XVFB)
        # gtest_discover_tests reads a list-valued property as several arguments, which would
        # lose the xvfb label and the platform: give these tests single values.
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS xvfb ENVIRONMENT "QT_QPA_PLATFORM=xcb")
    else()
        set(labels unit ${ARG_LABELS})
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS "${labels}"
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endfunction()

# lumora_add_fuzz_target(<name> SOURCES <files> LIBS <libraries> CORPUS <folder>)
# With LUMORA_FUZZ (clang) the target is a libFuzzer program. Otherwise it is linked with a
# small driver that feeds every file of the seed corpus once, and that run is a test.
function(lumora_add_fuzz_target name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE lumora_build_settings ${ARG_LIBS})
    if(LUMORA_FUZZ)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined
                                               -fno-sanitize-recover=undefined)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    else()
        target_link_libraries(${name} PRIVATE lumora_fuzz_corpus_main)
    endif()
    add_test(NAME ${name}.corpus COMMAND ${name} "${ARG_CORPUS}")
    set_tests_properties(${name}.corpus PROPERTIES LABELS fuzz
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    set_property(GLOBAL APPEND PROPERTY LUMORA_FUZZ_TARGETS
                 "${name}|$<TARGET_FILE:${name}>|${ARG_CORPUS}")
endfunction()

# Writes <build>/fuzz-targets.txt, one "name|program|seed corpus folder" a line, for
# scripts/fuzz.sh.
function(lumora_write_fuzz_targets)
    get_property(targets GLOBAL PROPERTY LUMORA_FUZZ_TARGETS)
    list(JOIN targets "\n" content)
    file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/fuzz-targets.txt" CONTENT "${content}\n")
endfunction()

# lumora_add_benchmark(<name> [QT|WIDGETS] SOURCES <files> LIBS <libraries>): built, never run by the
# tests. QT: the run has a QGuiApplication on the offscreen platform.
function(lumora_add_benchmark name)
    cmake_parse_arguments(ARG "QT;WIDGETS" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_WIDGETS)
        set(entry lumora_qt_widgets_bench_main)
    elseif(ARG_QT)
        set(entry lumora_qt_bench_main)
    else()
        set(entry benchmark::benchmark_main)
    endif()
    target_link_libraries(${name} PRIVATE lumora_build_settings lumora_resource_paths ${entry}
                                          ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        LUMORA_BENCH_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
endfunction()

# Writes the declared library graph for the layering test (tests/layering.cmake).
function(lumora_write_layering_rules)
    get_property(libraries GLOBAL PROPERTY LUMORA_LIBRARIES)
    set(content "")
    foreach(lib IN LISTS libraries)
        get_property(folder GLOBAL PROPERTY LUMORA_FOLDER_${lib})
        get_property(deps GLOBAL PROPERTY LUMORA_DEPS_${lib})
        string(REPLACE ";" "," deps "${deps}")
        string(APPEND content "${lib}|${folder}|${deps}\n")
    endforeach()
    file(WRITE "${PROJECT_BINARY_DIR}/layering-rules.txt" "${content}")
endfunction()
