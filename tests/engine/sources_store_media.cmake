set(ENGINE_STORE_MEDIA_TESTS engine/store/settings_store_test.cpp engine/media/file_system_test.cpp)
