# Tests of the program's resources (included by CMakeLists.txt in this folder).

# Artwork: every picture drawn through the platform on the offscreen panel, started once per
# process by panel_test_main.cpp.
add_executable(artwork_tests panel_test_main.cpp artwork_test.cpp)
target_link_libraries(artwork_tests PRIVATE dryer_resources GTest::gtest)
gtest_discover_tests(artwork_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
