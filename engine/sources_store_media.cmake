set(ENGINE_STORE_MEDIA_SOURCES store/settings_store.cpp media/file_system.cpp)
