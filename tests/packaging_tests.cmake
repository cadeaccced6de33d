# The package's setup scripts, run on folders of the test's own.
add_executable(packaging_tests packaging_test.cpp)
target_compile_definitions(packaging_tests PRIVATE
    PACKAGING_DIR="${PROJECT_SOURCE_DIR}/packaging")
target_link_libraries(packaging_tests PRIVATE GTest::gtest_main)
gtest_discover_tests(packaging_tests DISCOVERY_TIMEOUT 60)
