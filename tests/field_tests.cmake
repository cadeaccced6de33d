# The display in the field: power cuts and a serial adapter pulled and plugged back, with
# the display and the simulator as programs of their own.
add_executable(field_faults_tests field_faults_test.cpp)
target_link_libraries(field_faults_tests PRIVATE dryer_history_store GTest::gtest_main)
target_compile_definitions(field_faults_tests PRIVATE
    DRYER_SIM_PATH="$<TARGET_FILE:dryer-sim>"
    DRYER_DISPLAY_PATH="$<TARGET_FILE:dryer-display>")
add_dependencies(field_faults_tests dryer-sim dryer-display)
gtest_discover_tests(field_faults_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
