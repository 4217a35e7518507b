set(ENGINE_PHYSICS_SOURCES physics/physics_body.cpp physics/physics_world.cpp)
