# The memory kernel next to independent copies (memcpy, a rep movsd loop, a block-size sweep).
add_executable(bench_memoire ${CMAKE_CURRENT_LIST_DIR}/memoire.cpp ${CMAKE_CURRENT_LIST_DIR}/memoire_references.cpp)
target_link_libraries(bench_memoire PRIVATE kv_kernels_memory)
set_target_properties(bench_memoire PROPERTIES AUTOMOC OFF)
