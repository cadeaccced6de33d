# The whole menu tree walked against the simulated dryer (included by CMakeLists.txt in this
# folder).
add_executable(menu_walk_tests panel_test_main.cpp shell_fixture.cpp menu_walk_test.cpp)
target_link_libraries(menu_walk_tests PRIVATE dryer_shell dryer_sim_core GTest::gtest)
gtest_discover_tests(menu_walk_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
