# The data logs on the running display: the 1 s tick's log steps, the status chart and its
# sample time dialog, the data logger setup dialog (included by CMakeLists.txt in this folder).
add_executable(logs_tick_tests panel_test_main.cpp shell_fixture.cpp logs_tick_test.cpp)
target_link_libraries(logs_tick_tests PRIVATE dryer_shell GTest::gtest)
gtest_discover_tests(logs_tick_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
