#include "tests/game/platform/java_vm_fixture.h"

#include "engine/jni/jni_calls.h"

namespace {

JavaVM* startJavaVm() {
    std::string classPath = std::string("-Djava.class.path=") + QUILLMERE_TEST_HOST_CLASSES;
    // -Xcheck:jni makes the VM complain about misuse such as a JNI call made
    // while an exception is pending.
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = jint(std::size(options));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) return nullptr;
    return vm;
}

// Checking after every call also keeps -Xcheck:jni quiet, so anything it
// reports comes from the code under test.
bool failedWithException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

jclass testHostClass(JNIEnv* env) {
    jclass host = env->FindClass(kTestHostClassPath);
    return failedWithException(env) ? nullptr : host;
}

}  // namespace

// The VM is never destroyed and keeps its own allocations to the end; under
// LeakSanitizer they would count as the test's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }

JavaVM* sharedTestJavaVm() {
    static JavaVM* const vm = startJavaVm();
    return vm;
}

void JavaVmTest::SetUpTestSuite() { ASSERT_NE(sharedTestJavaVm(), nullptr) << "cannot start a Java VM"; }

void JavaVmTest::SetUp() {
    JavaVM* vm = sharedTestJavaVm();
    ASSERT_NE(vm, nullptr);
    eng::setJavaVm(vm);
    void* found = nullptr;
    ASSERT_EQ(vm->GetEnv(&found, JNI_VERSION_1_6), JNI_OK);
    env = static_cast<JNIEnv*>(found);
    clearHostCalls();
}

std::string JavaVmTest::hostCalls() {
    jclass host = testHostClass(env);
    if (!host) return "<no test host>";
    jmethodID recorded = env->GetStaticMethodID(host, "recordedCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(host, recorded));
    env->DeleteLocalRef(host);
    if (failedWithException(env) || !text) return "<host failed>";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string calls(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    return calls;
}

void JavaVmTest::clearHostCalls() {
    jclass host = testHostClass(env);
    ASSERT_NE(host, nullptr);
    env->CallStaticVoidMethod(host, env->GetStaticMethodID(host, "clearCalls", "()V"));
    env->DeleteLocalRef(host);
    ASSERT_FALSE(failedWithException(env));
}
