# The dryer picture window and its values, on the offscreen panel.
add_executable(picture_tests
    panel_test_main.cpp
    shell_fixture.cpp
    dryer_picture_test.cpp
)
target_link_libraries(picture_tests PRIVATE dryer_shell GTest::gtest)
gtest_discover_tests(picture_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
