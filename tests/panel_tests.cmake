# Tests of the panel (included by CMakeLists.txt in this folder). They run on Qt's offscreen
# platform with manual timers; panel_test_main.cpp starts the panel once per process.
find_package(Qt6 REQUIRED COMPONENTS Core Gui)
add_executable(panel_tests
    panel_test_main.cpp
    panel_windows_test.cpp
    panel_dialog_test.cpp
    paint_changes_test.cpp
    cross_thread_paint_test.cpp
    tick_paint_test.cpp
    text_measures_test.cpp
    panel_compose_test.cpp
    panel_message_box_test.cpp
    painter_fit_test.cpp
    painter_contrast_test.cpp
    panel_list_box_test.cpp
)
target_link_libraries(panel_tests PRIVATE dryer_panel Qt6::Core Qt6::Gui GTest::gtest)
gtest_discover_tests(panel_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
