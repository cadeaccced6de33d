# The read-only feed: its JSON lines, its socket, and the display serving 20 consumers
# against the board simulator.
add_executable(feed_lines_tests feed_lines_test.cpp)
target_link_libraries(feed_lines_tests PRIVATE dryer_feed dryer_warnings GTest::gtest_main)
gtest_discover_tests(feed_lines_tests DISCOVERY_TIMEOUT 60)

add_executable(feed_socket_tests feed_socket_test.cpp)
target_link_libraries(feed_socket_tests PRIVATE dryer_feed_socket GTest::gtest_main)
gtest_discover_tests(feed_socket_tests DISCOVERY_TIMEOUT 60)

add_executable(feed_display_tests feed_display_test.cpp)
target_link_libraries(feed_display_tests PRIVATE GTest::gtest_main)
target_compile_definitions(feed_display_tests PRIVATE
    DRYER_SIM_PATH="$<TARGET_FILE:dryer-sim>"
    DRYER_DISPLAY_PATH="$<TARGET_FILE:dryer-display>")
add_dependencies(feed_display_tests dryer-sim dryer-display)
gtest_discover_tests(feed_display_tests DISCOVERY_TIMEOUT 60)
