# Tests of the board simulator (included by CMakeLists.txt in this folder).

# The simulator's parts in-process: board, frames, dryer model, command language, line.
add_executable(sim_tests
    sim_board_test.cpp
    sim_frame_parser_test.cpp
    sim_dryer_model_test.cpp
    sim_commands_test.cpp
    sim_link_test.cpp
)
target_link_libraries(sim_tests PRIVATE dryer_sim_core GTest::gtest_main)
target_compile_definitions(sim_tests PRIVATE
    SIM_SCENARIO_DIR="${PROJECT_SOURCE_DIR}/sim/scenarios")
gtest_discover_tests(sim_tests DISCOVERY_TIMEOUT 60)

# The program itself over a pseudo-terminal, as a display would see it.
add_executable(sim_pty_tests sim_pty_test.cpp)
target_link_libraries(sim_pty_tests PRIVATE dryer_sim_core dryer_serial GTest::gtest_main)
target_compile_definitions(sim_pty_tests PRIVATE DRYER_SIM_PATH="$<TARGET_FILE:dryer-sim>")
add_dependencies(sim_pty_tests dryer-sim)
gtest_discover_tests(sim_pty_tests DISCOVERY_TIMEOUT 60)
