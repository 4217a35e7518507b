# Calls into Java need a jni.h (a JDK's, or the NDK's on Android); without one
# the engine is built without them.
if(JNI_FOUND)
  set(ENGINE_JNI_SOURCES jni/jni_calls.cpp)
endif()
