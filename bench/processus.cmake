# The process snapshot next to ps on the same set of processes.
add_executable(bench_processus ${CMAKE_CURRENT_LIST_DIR}/processus.cpp)
target_link_libraries(bench_processus PRIVATE kv_processus)
set_target_properties(bench_processus PROPERTIES AUTOMOC OFF)
