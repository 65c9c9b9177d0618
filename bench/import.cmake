# Import speed: a 500-bus / 1000-branch case file to the SQL of the tables, layout included.
if(TARGET gridday_import)
  add_executable(gridday-bench-import ${CMAKE_CURRENT_LIST_DIR}/import/import_bench.cpp)
  target_link_libraries(gridday-bench-import PRIVATE gridday_import benchmark::benchmark)
endif()
