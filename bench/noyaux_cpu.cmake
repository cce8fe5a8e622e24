# Wall time, rates and indices of the processor kernels with the processor benchmark's parameters.
add_executable(bench_noyaux_cpu ${CMAKE_CURRENT_LIST_DIR}/noyaux_cpu.cpp)
target_link_libraries(bench_noyaux_cpu PRIVATE kv_kernels_cpu)
set_target_properties(bench_noyaux_cpu PROPERTIES AUTOMOC OFF)
