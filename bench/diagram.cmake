# Redraw speed of the overview and detail diagrams for a network at full capacity.
add_executable(gridday-bench-draw
  ${CMAKE_CURRENT_LIST_DIR}/diagram/full_network.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagram/draw_bench.cpp
)
target_link_libraries(gridday-bench-draw PRIVATE gridday_diagram gridday_sample_networks benchmark::benchmark)
