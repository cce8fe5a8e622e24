# Tables des familles de processeurs, comparées à une transcription indépendante (donnees/familles_cpu.tsv).
include(${CMAKE_CURRENT_LIST_DIR}/../../../programs/kv_bench_cpu/familles.cmake)

add_executable(test_familles_cpu ${CMAKE_CURRENT_LIST_DIR}/test_familles_cpu.cpp ${KV_CPU_FAMILLES_SOURCES})
kv_exporter_dossier(test_familles_cpu PRIVATE programs/kv_bench_cpu)
target_compile_definitions(test_familles_cpu PRIVATE KV_DONNEES_FAMILLES="${CMAKE_CURRENT_LIST_DIR}/donnees")
target_link_libraries(test_familles_cpu PRIVATE GTest::gtest_main)
set_target_properties(test_familles_cpu PROPERTIES AUTOMOC OFF)
gtest_discover_tests(test_familles_cpu DISCOVERY_TIMEOUT 30)
