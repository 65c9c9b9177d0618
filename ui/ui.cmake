# gridday_ui: command callbacks, animation, Simulation/detail/evolution windows, picking, keys.
add_library(gridday_ui STATIC
  animation.cpp
  commands.cpp
  detail_window.cpp
  evolution_window.cpp
  keyboard.cpp
  layout_report.cpp
  picking.cpp
  sim_window.cpp
  view.cpp
)
target_link_libraries(gridday_ui PUBLIC
  gridday_shell gridday_charts gridday_diagram gridday_glui gridday_handles gridday_model
  OpenGL::GL OpenGL::GLU GLUT::GLUT)
