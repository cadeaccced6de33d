# The dryer hardware setup, burner mode and burner differential dialogs on the panel.
add_executable(hardware_dialog_tests panel_test_main.cpp shell_fixture.cpp
    hardware_dialogs_test.cpp)
target_link_libraries(hardware_dialog_tests PRIVATE dryer_shell dryer_sim_core GTest::gtest)
gtest_discover_tests(hardware_dialog_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
