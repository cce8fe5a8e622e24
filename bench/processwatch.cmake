# The process watch's whole refresh (FillLists with gathering) next to ps on the same processes.
add_executable(bench_processwatch ${CMAKE_CURRENT_LIST_DIR}/processwatch.cpp)
target_link_libraries(bench_processwatch PRIVATE kv_processwatch_fenetres)
