set(ENGINE_SKELETON_SOURCES
  media/skeleton_atlas.cpp
  media/skeleton_data.cpp
  scene/skeleton_playback.cpp
  scene/skeleton_node.cpp)
