# The display in the field: power cuts and a serial adapter pulled and plugged back, with
# the display and the simulator as programs of their own.
add_executable(field_faults_tests field_faults_test.cpp)
target_link_libraries(field_faults_tests PRIVATE dryer_history_store GTest::gtest_main)
target_compile_definitions(field_faults_tests PRIVATE
    DRYER_SIM_PATH="$<TARGET_FILE:dryer-sim>"
    DRYER_DISPLAY_PATH="$<TARGET_FILE:dryer-display>")
add_dependencies(field_faults_tests dryer-sim dryer-display)
gtest_discover_tests(field_faults_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# The data folder full or read-only, and the stick pulled during the history export, with the
# display in process (run as root, the test mounts a small tmpfs and read-only bind mounts).
add_executable(field_disk_tests panel_test_main.cpp shell_fixture.cpp field_disk_test.cpp)
target_link_libraries(field_disk_tests PRIVATE dryer_shell GTest::gtest)
gtest_discover_tests(field_disk_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
