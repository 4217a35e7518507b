set(ENGINE_SKELETON_TESTS
  engine/skeleton/skeleton_atlas_test.cpp
  engine/skeleton/skeleton_loading_test.cpp
  engine/skeleton/skeleton_pose_test.cpp
  engine/skeleton/skeleton_playing_test.cpp
  engine/skeleton/skeleton_drawing_test.cpp)
