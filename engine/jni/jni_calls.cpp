#include "engine/jni/jni_calls.h"

#include <atomic>
#include <cassert>

namespace eng {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// A thread we attached must detach before it ends, or the VM keeps a dead
// thread and cannot shut down. Threads the VM already knew are left alone.
class AttachedThread {
public:
    ~AttachedThread() {
        if (vm_) vm_->DetachCurrentThread();
    }
    void attachedTo(JavaVM* vm) { vm_ = vm; }

private:
    JavaVM* vm_ = nullptr;
};

thread_local AttachedThread t_attached;

// Lookups report failure by a pending exception as well as a null result;
// left pending, it would make the next JNI call undefined.
bool clearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

void setJavaVm(JavaVM* vm) { g_vm.store(vm); }

JavaVM* javaVm() { return g_vm.load(); }

JNIEnv* currentJniEnv() {
    JavaVM* vm = javaVm();
    if (!vm) return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
        // jni.h declares the out parameter as void** on desktop JDKs and as
        // JNIEnv** on Android.
#if defined(__ANDROID__)
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
#else
    void* attachedEnv = nullptr;
    if (vm->AttachCurrentThread(&attachedEnv, nullptr) != JNI_OK) return nullptr;
    auto* attached = static_cast<JNIEnv*>(attachedEnv);
#endif
    t_attached.attachedTo(vm);
    return attached;
}

bool callStaticVoid(const char* classPath, const char* method) {
    assert(classPath && method);
    JNIEnv* env = currentJniEnv();
    if (!env) return false;
    jclass host = env->FindClass(classPath);
    if (clearedException(env) || !host) return false;
    bool ran = false;
    jmethodID id = env->GetStaticMethodID(host, method, "()V");
    if (!clearedException(env) && id) {
        env->CallStaticVoidMethod(host, id);
        ran = !clearedException(env);
    }
    env->DeleteLocalRef(host);
    return ran;
}

}  // namespace eng

// The VM loading the game's library on Android hands itself over here.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    eng::setJavaVm(vm);
    return JNI_VERSION_1_6;
}
