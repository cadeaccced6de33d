# The staged batch setup dialog on the offscreen panel (included by CMakeLists.txt in this folder).
add_executable(batch_setup_tests panel_test_main.cpp shell_fixture.cpp batch_setup_test.cpp)
target_link_libraries(batch_setup_tests PRIVATE dryer_shell dryer_sim_core GTest::gtest)
gtest_discover_tests(batch_setup_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
