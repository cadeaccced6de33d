add_executable(shell_tests
    panel_test_main.cpp
    shell_fixture.cpp
    command_bits_test.cpp
    display_settings_test.cpp
    shell_layout_test.cpp
    shell_navigation_test.cpp
    shell_ticks_test.cpp
    setup_selection_test.cpp
    temp_screens_test.cpp
    timer_screens_test.cpp
    timer_sim_test.cpp
    working_copy_accept_test.cpp
)
target_link_libraries(shell_tests PRIVATE dryer_shell dryer_sim_core GTest::gtest)
gtest_discover_tests(shell_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The ticks' periods and a held timer button's reload question under the display's real
# timers.
add_executable(real_timers_tests panel_test_main.cpp shell_fixture.cpp real_timers_test.cpp
    pending_strip_test.cpp)
target_link_libraries(real_timers_tests PRIVATE dryer_shell GTest::gtest)
target_compile_definitions(real_timers_tests PRIVATE DRYER_TEST_REAL_TIMERS)
gtest_discover_tests(real_timers_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

add_executable(display_program_tests display_program_test.cpp)
target_link_libraries(display_program_tests PRIVATE GTest::gtest_main)
target_compile_definitions(display_program_tests PRIVATE
    DRYER_SIM_PATH="$<TARGET_FILE:dryer-sim>"
    DRYER_DISPLAY_PATH="$<TARGET_FILE:dryer-display>"
    DRYER_GALLERY_PATH="$<TARGET_FILE:dryer-gallery>")
add_dependencies(display_program_tests dryer-sim dryer-display dryer-gallery)
gtest_discover_tests(display_program_tests DISCOVERY_TIMEOUT 60)

add_executable(display_startup_tests display_startup_test.cpp)
target_link_libraries(display_startup_tests PRIVATE dryer_shell Qt6::Core GTest::gtest_main)
gtest_discover_tests(display_startup_tests DISCOVERY_TIMEOUT 60)

# Every screen of the gallery's states, as painted, and repainted when what it shows changes.
add_executable(gallery_screens_tests panel_test_main.cpp shell_fixture.cpp gallery_screens_test.cpp
    repaint_coverage_test.cpp)
target_link_libraries(gallery_screens_tests PRIVATE dryer_gallery_states GTest::gtest)
gtest_discover_tests(gallery_screens_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
