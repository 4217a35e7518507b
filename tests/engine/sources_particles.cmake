set(ENGINE_PARTICLES_TESTS
  engine/particles/particle_data_test.cpp
  engine/particles/particle_system_test.cpp
  engine/particles/particle_drawing_test.cpp)
