# Service and diagnostics dialogs on the running display.
add_executable(service_tests panel_test_main.cpp shell_fixture.cpp
    clock_dialog_test.cpp
    diagnostics_dialog_test.cpp
    switch_lamp_test.cpp
    system_info_test.cpp
)
target_link_libraries(service_tests PRIVATE dryer_shell GTest::gtest)
gtest_discover_tests(service_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
