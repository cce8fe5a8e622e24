# Block and optical device layer: fixture trees, image files and, as root, loop devices.
add_executable(test_platform_blocs ${CMAKE_CURRENT_LIST_DIR}/test_blocs.cpp)
target_link_libraries(test_platform_blocs PRIVATE kv_platform GTest::gtest_main)
target_compile_definitions(test_platform_blocs PRIVATE KV_FIXTURES_DISQUES="${PROJECT_SOURCE_DIR}/tests/fixtures/disques")
set_target_properties(test_platform_blocs PROPERTIES AUTOMOC OFF)
gtest_discover_tests(test_platform_blocs DISCOVERY_TIMEOUT 30)
