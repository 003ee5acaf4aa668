# zuno_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>] [GUI] [SERIAL])
#
# One GoogleTest executable per call. Every test runs headless (offscreen Qt platform, its own
# runtime folder) and knows where the program folder and the test data are:
#   ZUNO_PROGRAM_DIR  the build's program folder (bin/)
#   ZUNO_TEST_DATA    tests/data in the source tree
# GUI tests get a main that creates a QApplication before any test runs. SERIAL tests run alone
# (real X servers and timing-sensitive window tests).
function(zuno_add_test name)
    cmake_parse_arguments(ARG "GUI;SERIAL" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # Test binaries stay out of the program folder.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(ARG_GUI)
        set(test_main zuno_gui_test_main)
    else()
        set(test_main GTest::gtest_main)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock ${test_main})
    if(NOT ARG_LABELS)
        set(ARG_LABELS core)
    endif()
    set(runtime_dir ${CMAKE_BINARY_DIR}/tests/runtime)
    file(MAKE_DIRECTORY ${runtime_dir})
    file(CHMOD ${runtime_dir} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES
            LABELS "${ARG_LABELS}"
            TIMEOUT 300
    )
    # gtest_discover_tests splits a list-valued property into separate words, so only the first
    # variable would reach the tests: the environment is set by a script ctest runs after discovery.
    set(environment "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${runtime_dir};ZUNO_PROGRAM_DIR=${ZUNO_PROGRAM_DIR};ZUNO_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;LANG=C.UTF-8")
    set(extra_properties "")
    if(ARG_SERIAL)
        set(extra_properties " RUN_SERIAL TRUE")
    endif()
    set(environment_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
    file(WRITE ${environment_script}
        "if(DEFINED ${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${environment}]==]${extra_properties})\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_script})
endfunction()
