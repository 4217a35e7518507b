set(ENGINE_AUDIO_SOURCES
  audio/audio_player.cpp
  audio/sound_file_lookup.cpp
  audio/recording_audio.cpp
  audio/mixer_audio.cpp
  audio/shared_audio.cpp)
