# Many publication clients at once against a running kv_serveur (see charge_serveur.sh).
add_executable(bench_charge_serveur ${CMAKE_CURRENT_LIST_DIR}/charge_serveur.cpp)
target_link_libraries(bench_charge_serveur PRIVATE kv_serveur_base)
set_target_properties(bench_charge_serveur PROPERTIES AUTOMOC OFF)
