# The setup editors' rules, without the panel (included by CMakeLists.txt in this folder).
add_executable(setup_logic_tests
    setup_entry_test.cpp
    meter_roll_rules_test.cpp
)
target_link_libraries(setup_logic_tests PRIVATE dryer_setup_logic GTest::gtest_main)
gtest_discover_tests(setup_logic_tests DISCOVERY_TIMEOUT 60)
