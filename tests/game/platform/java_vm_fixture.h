#pragma once
// A process can create only one Java VM, so the whole test binary shares
// one: started on first use with the test host classes on its class path
// and handed to the engine. Tests read what the host recorded through plain
// JNI, not through the calls under test.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

// The slash-separated path of the Java stand-in for the host activity.
inline constexpr const char* kTestHostClassPath = "org/quillmere/test/QuillmereTestHost";

// The shared VM, created on the first call; nullptr when it cannot start.
JavaVM* sharedTestJavaVm();

class JavaVmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    // Hands the VM to the engine again and starts with an empty host record.
    void SetUp() override;

    // The host's recorded request names, comma-separated, oldest first.
    std::string hostCalls();
    void clearHostCalls();

    JNIEnv* env = nullptr;
};
