# gridday-report: the day of the network as CSV, without windows.
add_executable(gridday-report ${CMAKE_CURRENT_LIST_DIR}/report_main.cpp)
target_link_libraries(gridday-report PRIVATE gridday_model)
