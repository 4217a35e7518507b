set(ENGINE_PARTICLES_SOURCES
  scene/particle_system.cpp
  media/particle_data.cpp)
