# N-1 speed: the day's screening from distribution factors versus re-solving the day per outage.
add_executable(gridday-bench-n1
  ${CMAKE_CURRENT_LIST_DIR}/model/test_network.cpp
  ${CMAKE_CURRENT_LIST_DIR}/security/n1_bench.cpp
)
target_link_libraries(gridday-bench-n1 PRIVATE gridday_security benchmark::benchmark)
if(TARGET gridday_sample_networks)
  target_link_libraries(gridday-bench-n1 PRIVATE gridday_sample_networks)
  target_compile_definitions(gridday-bench-n1 PRIVATE GRIDDAY_SAMPLE_NETWORKS)
endif()
