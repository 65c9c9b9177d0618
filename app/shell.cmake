# Application shell: window initialisation, display and reshape callbacks; the gridday executable.
add_library(gridday_shell STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/callbacks.cpp
)
target_link_libraries(gridday_shell PUBLIC
  gridday_charts gridday_diagram gridday_glui gridday_model OpenGL::GL OpenGL::GLU GLUT::GLUT)

if(TARGET gridday_ui OR EXISTS ${CMAKE_SOURCE_DIR}/ui/ui.cmake)
  add_executable(gridday
    ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/control_strip.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/main_window.cpp
  )
  target_link_libraries(gridday PRIVATE
    gridday_ui gridday_shell gridday_charts gridday_diagram gridday_glui gridday_handles
    gridday_model)
endif()
