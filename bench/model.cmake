# Load-flow speed: the day with B's inverse kept versus inverted every hour, and one what-if.
add_executable(gridday-bench
  ${CMAKE_CURRENT_LIST_DIR}/model/test_network.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/loadflow_bench.cpp
)
target_link_libraries(gridday-bench PRIVATE gridday_model benchmark::benchmark)
# The bundled 176-bus network and the full-capacity one, where their generator is built.
if(TARGET gridday_sample_networks)
  target_link_libraries(gridday-bench PRIVATE gridday_sample_networks)
  target_compile_definitions(gridday-bench PRIVATE GRIDDAY_SAMPLE_NETWORKS)
endif()
