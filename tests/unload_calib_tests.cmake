# The unload rate, plenum temperature manager and calibration dialogs on the running display,
# alone and against the board simulator.
add_executable(unload_calib_tests panel_test_main.cpp shell_fixture.cpp
    unload_parameters_test.cpp calibration_dialogs_test.cpp unload_calib_sim_test.cpp)
target_link_libraries(unload_calib_tests PRIVATE dryer_shell dryer_sim_core GTest::gtest)
gtest_discover_tests(unload_calib_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
