# The real display played against the request model over seeded random runs (included by
# CMakeLists.txt in this folder); `request_runs` plays any number of them (scripts/request-runs).
add_library(request_driver STATIC
    request_driver/real_display.cpp
    request_driver/run_player.cpp
    request_driver/known_divergences.cpp
)
target_link_libraries(request_driver PUBLIC request_model dryer_shell)

add_executable(request_driver_tests panel_test_main.cpp request_driver_test.cpp)
target_link_libraries(request_driver_tests PRIVATE request_driver GTest::gtest)
gtest_discover_tests(request_driver_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

add_executable(request_runs request_driver/request_runs_main.cpp)
target_link_libraries(request_runs PRIVATE request_driver)
