# Tests of the chart wrapper, the star forms and the drawn pictures (Qt Test, under Xvfb or
# the offscreen platform).
foreach(t test_graphiques_images test_graphiques_chart)
  add_executable(${t} ${CMAKE_CURRENT_LIST_DIR}/${t}.cpp)
  target_link_libraries(${t} PRIVATE kv_common Qt6::Test)
  add_test(NAME ${t} COMMAND ${t})
  set_tests_properties(${t} PROPERTIES ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=60000" TIMEOUT 120)
endforeach()
