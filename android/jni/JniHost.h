// The host-call layer on Android: static Java methods found through the application's class
// loader and called with JNI. A missing class or method is "missing", never an error. A method
// that throws is logged with its class and name (and the exception's description), and the call
// answers as missing.
#pragma once

#include "engine/platform/Host.h"

#include <jni.h>

namespace gillwick::android {

class JniHost final : public engine::Host {
public:
    // Keeps the VM and the class loader of `anyHostClass` (the loader that can see the host's
    // classes from any thread).
    bool attach(JavaVM* vm, JNIEnv* env, jclass anyHostClass);

    bool call(engine::HostClass hostClass, const char* method, const char* signature,
              std::initializer_list<engine::HostValue> args, engine::HostValue* result) override;

    // The calling thread's environment, attaching it to the VM when needed (a thread attached here
    // is detached when it ends); null without a VM.
    JNIEnv* environment();

private:
    jclass findClass(JNIEnv* env, const char* slashName);

    JavaVM* vm_ = nullptr;
    jobject classLoader_ = nullptr; // global reference
    jmethodID loadClass_ = nullptr;
};

JniHost& jniHost();

} // namespace gillwick::android
