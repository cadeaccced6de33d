# The graph window on the display: trace buttons, scrolling, the setup dialog and the plot
# over small log fixtures; and the simulated drying day written into the logs.

add_executable(graph_window_tests
    panel_test_main.cpp
    shell_fixture.cpp
    graph_window_test.cpp
)
target_link_libraries(graph_window_tests PRIVATE dryer_shell dryer_sim_log_day GTest::gtest)
gtest_discover_tests(graph_window_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
