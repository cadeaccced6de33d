# Tests of dryer-mqtt: the feed's JSON reader, the command line's checks and the topics
# (no broker), then the program against a real mosquitto on loopback started by the test
# (included by CMakeLists.txt in this folder).
add_executable(mqtt_tests mqtt_json_test.cpp mqtt_options_test.cpp mqtt_topics_test.cpp)
target_link_libraries(mqtt_tests PRIVATE dryer_mqtt_topics GTest::gtest_main)
gtest_discover_tests(mqtt_tests DISCOVERY_TIMEOUT 60)

add_executable(mqtt_broker_tests mqtt_broker_test.cpp)
target_link_libraries(mqtt_broker_tests PRIVATE GTest::gtest_main)
target_compile_definitions(mqtt_broker_tests PRIVATE
    DRYER_MQTT="$<TARGET_FILE:dryer-mqtt>" DRYER_FEED_REPLAY="$<TARGET_FILE:dryer-feed-replay>"
    RECORDED_FEED="${PROJECT_SOURCE_DIR}/mqtt/recorded/feed.jsonl")
add_dependencies(mqtt_broker_tests dryer-mqtt dryer-feed-replay)
gtest_discover_tests(mqtt_broker_tests DISCOVERY_TIMEOUT 60 PROPERTIES RUN_SERIAL TRUE TIMEOUT 120)
