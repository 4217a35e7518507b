set(ENGINE_PHYSICS_TESTS engine/physics/physics_test.cpp)
