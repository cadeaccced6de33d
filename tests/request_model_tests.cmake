# The reference model of what the display may send, its run generator and its self-test
# (included by CMakeLists.txt in this folder). The library is test code without Qt; a driver that
# plays its runs through the real program links it too.
add_library(request_model STATIC
    request_model/operator_steps.cpp
    request_model/request_model.cpp
    request_model/run_generator.cpp
)

add_executable(request_model_tests request_model_test.cpp)
target_link_libraries(request_model_tests PRIVATE request_model GTest::gtest_main)
gtest_discover_tests(request_model_tests DISCOVERY_TIMEOUT 60)
