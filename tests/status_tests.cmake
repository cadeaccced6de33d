# The live status displays: value texts, and the status bar and plenum panel on the panel.
add_executable(value_text_tests value_text_test.cpp)
target_link_libraries(value_text_tests PRIVATE dryer_status GTest::gtest_main)
gtest_discover_tests(value_text_tests DISCOVERY_TIMEOUT 60)

add_executable(status_panel_tests panel_test_main.cpp shell_fixture.cpp status_panels_test.cpp
    meter_roll_dialog_test.cpp)
target_link_libraries(status_panel_tests PRIVATE dryer_shell GTest::gtest)
gtest_discover_tests(status_panel_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
