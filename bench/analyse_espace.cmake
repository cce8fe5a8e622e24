# The disk space walk next to du, gdu and find on the same folder.
add_executable(bench_analyse_espace ${CMAKE_CURRENT_LIST_DIR}/analyse_espace.cpp)
target_link_libraries(bench_analyse_espace PRIVATE kv_analyse_espace)
set_target_properties(bench_analyse_espace PROPERTIES AUTOMOC OFF)
