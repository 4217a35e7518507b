set(ENGINE_AUDIO_TESTS
  engine/audio/recording_audio_test.cpp
  engine/audio/mixer_audio_test.cpp
  engine/audio/shared_audio_test.cpp)
