# Tests of dryer-logs: refused files, the command line, CSV and charts of logs that
# dryer-log-day writes (included by CMakeLists.txt in this folder).
add_executable(logtool_tests logtool_test.cpp)
target_link_libraries(logtool_tests PRIVATE dryer_logtool GTest::gtest_main)
target_compile_definitions(logtool_tests PRIVATE
    DRYER_LOGS="$<TARGET_FILE:dryer-logs>" DRYER_LOG_DAY="$<TARGET_FILE:dryer-log-day>")
add_dependencies(logtool_tests dryer-logs dryer-log-day)
gtest_discover_tests(logtool_tests DISCOVERY_TIMEOUT 60)
