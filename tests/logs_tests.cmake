# Tests of the data logs: record formats, log stores on a temporary disk, and what the
# graph window and status chart compute (no Qt; included by CMakeLists.txt in this folder).

add_executable(log_tests
    log_disk_fixture.cpp
    graph_log_test.cpp
    graph_view_test.cpp
    log_records_test.cpp
    log_table_test.cpp
    log_schedule_test.cpp
    long_term_log_test.cpp
    short_term_log_test.cpp
    status_chart_test.cpp
)
target_link_libraries(log_tests PRIVATE dryer_logs GTest::gtest_main)
gtest_discover_tests(log_tests DISCOVERY_TIMEOUT 60)
