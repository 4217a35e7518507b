set(ENGINE_STORE_MEDIA_TESTS engine/store/settings_store_test.cpp engine/store/settings_save_test.cpp engine/media/file_system_test.cpp)
