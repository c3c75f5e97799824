# morvane_add_library(name SOURCES ... LIBS ...): one static library per layer.
function(morvane_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# morvane_add_test(name SOURCES ... LIBS ...): one Qt Test executable registered with CTest, labelled
# `unit` (tests/CMakeLists.txt relabels the widget, site and server tests). Widget tests run without a
# display; every test finds the application data through the build. The user's data and settings
# folders point into the build tree, so that no test writes into the real ~/.local/share or ~/.config.
function(morvane_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        MORVANE_APP_DIR="${MORVANE_APP_DIR}"
        MORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(${name} morvane_data)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS unit ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/share;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config")
endfunction()
