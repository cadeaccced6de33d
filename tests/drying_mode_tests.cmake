# The Drying Mode Selection, Continuous Flow Setup and Bracketed Five-Speed Setup dialogs on
# the running display.
add_executable(drying_mode_tests panel_test_main.cpp shell_fixture.cpp drying_mode_dialogs_test.cpp)
target_link_libraries(drying_mode_tests PRIVATE dryer_shell dryer_sim_core GTest::gtest)
gtest_discover_tests(drying_mode_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
