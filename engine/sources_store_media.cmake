set(ENGINE_STORE_MEDIA_SOURCES store/settings_store.cpp store/file_layer.cpp media/file_system.cpp)
