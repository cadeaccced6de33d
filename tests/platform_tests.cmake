# Tests of the platform layer (included by CMakeLists.txt in this folder).

# Serial port: runs over pseudo-terminal pairs, needs no hardware.
add_executable(serial_port_tests serial_port_test.cpp)
target_link_libraries(serial_port_tests PRIVATE dryer_serial GTest::gtest_main)
gtest_discover_tests(serial_port_tests DISCOVERY_TIMEOUT 60)
