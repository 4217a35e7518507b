#pragma once
// Calls into Java through the process's virtual machine. On Android the VM
// arrives through JNI_OnLoad when the game's library is loaded; elsewhere
// whoever creates a VM hands it over with setJavaVm.

#include <jni.h>

namespace eng {

// Makes vm the process's VM; nullptr forgets it.
void setJavaVm(JavaVM* vm);
// The process's VM, or nullptr when none has been set.
JavaVM* javaVm();

// The calling thread's JNI environment, attaching the thread to the VM when
// it is not attached yet (it is detached again when the thread ends).
// nullptr when there is no VM or attaching fails.
JNIEnv* currentJniEnv();

// Calls the static method `method` with signature "()V" of the class with
// the given slash-separated path ("org/example/Host"). Class and method are
// looked up afresh on every call. Returns true when the method ran and
// returned normally; a missing VM, class or method, or an exception thrown by
// the method, gives false with no pending Java exception left behind.
bool callStaticVoid(const char* classPath, const char* method);

}  // namespace eng
