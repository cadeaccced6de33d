# The extended setup screen with its User Settings and printer setup dialogs, on the running
# display (included by CMakeLists.txt in this folder).
add_executable(extended_setup_tests
    panel_test_main.cpp
    shell_fixture.cpp
    extended_setup_test.cpp
)
target_link_libraries(extended_setup_tests PRIVATE dryer_shell dryer_sim_core GTest::gtest)
gtest_discover_tests(extended_setup_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
