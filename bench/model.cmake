# Load-flow speed: the day with B's inverse kept versus inverted every hour, and one what-if.
add_executable(gridday-bench
  ${CMAKE_CURRENT_LIST_DIR}/model/test_network.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/loadflow_bench.cpp
)
target_link_libraries(gridday-bench PRIVATE gridday_model benchmark::benchmark)
