# Tests of the platform services: files, clock, settings store and system (included by
# CMakeLists.txt in this folder).

add_executable(files_tests files_test.cpp)
target_link_libraries(files_tests PRIVATE dryer_files GTest::gtest_main)
gtest_discover_tests(files_tests DISCOVERY_TIMEOUT 60)

add_executable(clock_tests clock_test.cpp)
target_link_libraries(clock_tests PRIVATE dryer_clock GTest::gtest_main)
gtest_discover_tests(clock_tests DISCOVERY_TIMEOUT 60)

find_package(Qt6 REQUIRED COMPONENTS Core)
add_executable(settings_store_tests settings_store_test.cpp)
target_link_libraries(settings_store_tests PRIVATE dryer_settings_store Qt6::Core GTest::gtest_main)
gtest_discover_tests(settings_store_tests DISCOVERY_TIMEOUT 60)

add_executable(system_tests system_test.cpp)
target_link_libraries(system_tests PRIVATE dryer_services Qt6::Core GTest::gtest_main)
gtest_discover_tests(system_tests DISCOVERY_TIMEOUT 60)
