# Tests of the platform layer (included by CMakeLists.txt in this folder).

# Serial port: runs over pseudo-terminal pairs, needs no hardware.
add_executable(serial_port_tests serial_port_test.cpp)
target_link_libraries(serial_port_tests PRIVATE dryer_serial GTest::gtest_main)
gtest_discover_tests(serial_port_tests DISCOVERY_TIMEOUT 60)

# Shutdown history store: sort orders, damaged files set aside, and power cuts simulated
# by killing a writing child process (history-writer).
find_package(SQLite3 REQUIRED)
add_executable(history-writer history_writer.cpp)
target_link_libraries(history-writer PRIVATE dryer_history_store)
add_executable(history_store_tests history_store_test.cpp)
target_link_libraries(history_store_tests PRIVATE dryer_history_store SQLite::SQLite3
    GTest::gtest_main)
target_compile_definitions(history_store_tests PRIVATE
    DRYER_HISTORY_WRITER="$<TARGET_FILE:history-writer>")
add_dependencies(history_store_tests history-writer)
gtest_discover_tests(history_store_tests DISCOVERY_TIMEOUT 60)

# Change log store: rows, settling, pending rows after a power cut, damaged files set aside.
add_executable(change_log_store_tests change_log_store_test.cpp)
target_link_libraries(change_log_store_tests PRIVATE dryer_history_store GTest::gtest_main)
gtest_discover_tests(change_log_store_tests DISCOVERY_TIMEOUT 60)
