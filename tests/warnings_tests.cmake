# Warning window, warning catalogue and help viewer, and hostile files in place of the help
# files and the settings file (included by CMakeLists.txt in this folder).
add_executable(warnings_tests
    panel_test_main.cpp
    shell_fixture.cpp
    change_log_test.cpp
    history_test.cpp
    warnings_test.cpp
    hostile_files_test.cpp
)
find_package(SQLite3 REQUIRED)  # the history tests craft and hold database files
target_link_libraries(warnings_tests PRIVATE dryer_shell SQLite::SQLite3 GTest::gtest)
gtest_discover_tests(warnings_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
# The example help content of resources/help is the panel's disk of the viewer tests.
target_compile_definitions(warnings_tests PRIVATE
    DRYER_HELP_DIR="${PROJECT_SOURCE_DIR}/resources/help")

# The warning window under the display's real timers.
add_executable(warning_tick_tests panel_test_main.cpp shell_fixture.cpp warning_tick_test.cpp)
target_link_libraries(warning_tick_tests PRIVATE dryer_shell GTest::gtest)
target_compile_definitions(warning_tick_tests PRIVATE DRYER_TEST_REAL_TIMERS)
gtest_discover_tests(warning_tick_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
