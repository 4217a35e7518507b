/*
 * Checks the engine's calls from C++ into static Java methods, using a real VM and a host class
 * that records what it receives. Each test makes requests through callStaticVoid, then reads the
 * record with hostCalls, which uses the fixture's own env and so works even when the engine has no
 * VM. Failed calls must return false and leave no exception pending, because a pending one would
 * spoil the next JNI call.
 */
#include "engine/jni/jni_calls.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/game/platform/java_vm_fixture.h"

namespace {

using JniCallsTest = JavaVmTest;

TEST_F(JniCallsTest, CallsTheNamedStaticMethodsInOrder) {
    EXPECT_TRUE(eng::callStaticVoid(kTestHostClassPath, "rateMe"));
    EXPECT_TRUE(eng::callStaticVoid(kTestHostClassPath, "closeApp"));
    EXPECT_TRUE(eng::callStaticVoid(kTestHostClassPath, "rateMe"));
    EXPECT_EQ(hostCalls(), "rateMe,closeApp,rateMe");
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniCallsTest, AnExceptionFromTheMethodIsClearedAndReportedAsFailure) {
    EXPECT_FALSE(eng::callStaticVoid(kTestHostClassPath, "failingRequest"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(eng::callStaticVoid(kTestHostClassPath, "rateMe"));
    // The failing method is in the record too, so it was really entered before it threw.
    EXPECT_EQ(hostCalls(), "failingRequest,rateMe");
}

TEST_F(JniCallsTest, WithoutAVmNothingIsCalled) {
    eng::setJavaVm(nullptr);
    EXPECT_EQ(eng::currentJniEnv(), nullptr);
    EXPECT_FALSE(eng::callStaticVoid(kTestHostClassPath, "rateMe"));
    eng::setJavaVm(sharedTestJavaVm());
    EXPECT_EQ(hostCalls(), "");
}

TEST_F(JniCallsTest, LoadingTheLibraryHandsTheVmToTheEngine) {
    // SetUp has already handed over the VM. Without this reset the javaVm check would pass even if
    // JNI_OnLoad did nothing.
    eng::setJavaVm(nullptr);
    jint version = JNI_OnLoad(sharedTestJavaVm(), nullptr);
    EXPECT_EQ(eng::javaVm(), sharedTestJavaVm());
    EXPECT_GE(version, JNI_VERSION_1_6);
    EXPECT_TRUE(eng::callStaticVoid(kTestHostClassPath, "privacyPolicy"));
    EXPECT_EQ(hostCalls(), "privacyPolicy");
}

// A thread the VM has never seen is attached for the call and detached again
// when it ends: the VM then sees its Java thread as finished.
TEST_F(JniCallsTest, AnotherThreadIsAttachedForTheCallAndDetachedWhenItEnds) {
    // The starting values are the failing ones, so a worker that never sets them cannot pass.
    bool knownBefore = true;
    bool called = false;
    jobject workerThread = nullptr;
    std::thread worker([&] {
        void* unused = nullptr;
        // GetEnv only asks whether the thread is attached and does not attach it, so it has to run
        // before the first engine call.
        knownBefore = sharedTestJavaVm()->GetEnv(&unused, JNI_VERSION_1_6) == JNI_OK;
        called = eng::callStaticVoid(kTestHostClassPath, "loadIntestial");
        JNIEnv* workerEnv = eng::currentJniEnv();
        if (!workerEnv) return;
        jclass threadClass = workerEnv->FindClass("java/lang/Thread");
        jmethodID current = workerEnv->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
        jobject self = workerEnv->CallStaticObjectMethod(threadClass, current);
        if (workerEnv->ExceptionCheck()) return;
        // A local reference dies when its thread detaches. The global one lets the main thread
        // examine the worker's Java thread afterwards.
        workerThread = workerEnv->NewGlobalRef(self);
        workerEnv->DeleteLocalRef(self);
        workerEnv->DeleteLocalRef(threadClass);
    });
    // The join has to come first: it makes the captured variables readable here and lets the
    // detach at thread end finish before isAlive is asked.
    worker.join();
    EXPECT_FALSE(knownBefore);
    EXPECT_TRUE(called);
    EXPECT_EQ(hostCalls(), "loadIntestial");
    ASSERT_NE(workerThread, nullptr);
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID isAlive = env->GetMethodID(threadClass, "isAlive", "()Z");
    EXPECT_FALSE(env->CallBooleanMethod(workerThread, isAlive));
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(threadClass);
    env->DeleteGlobalRef(workerThread);
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits or
// underscores.
struct MissingTarget {
    const char* name;
    const char* classPath;
    const char* method;
    friend void PrintTo(const MissingTarget& target, std::ostream* out) { *out << target.name; }
};

class JniCallsMissingTest : public JavaVmTest, public ::testing::WithParamInterface<MissingTarget> {};

TEST_P(JniCallsMissingTest, IsIgnoredAndTheNextCallStillWorks) {
    // A call that works comes first, so a lookup kept from it would show.
    ASSERT_TRUE(eng::callStaticVoid(kTestHostClassPath, "rateMe"));
    EXPECT_FALSE(eng::callStaticVoid(GetParam().classPath, GetParam().method));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(eng::callStaticVoid(kTestHostClassPath, "privacyPolicy"));
    // The record holds just the two working calls, so the failed one in between ran nothing on the
    // host.
    EXPECT_EQ(hostCalls(), "rateMe,privacyPolicy");
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, JniCallsMissingTest,
    ::testing::Values(MissingTarget{"MissingClass", "org/quillmere/test/NoSuchHost", "rateMe"},
                      MissingTarget{"MissingPackage", "org/nowhere/QuillmereTestHost", "rateMe"},
                      MissingTarget{"MissingMethod", kTestHostClassPath, "noSuchRequest"},
                      MissingTarget{"EmptyMethodName", kTestHostClassPath, ""},
                      MissingTarget{"MethodTakingAnArgument", kTestHostClassPath, "requestWithArgument"},
                      MissingTarget{"MethodReturningAValue", kTestHostClassPath, "requestWithResult"},
                      MissingTarget{"InstanceMethod", kTestHostClassPath, "instanceRequest"}),
    [](const ::testing::TestParamInfo<MissingTarget>& target) { return target.param.name; });

}  // namespace
