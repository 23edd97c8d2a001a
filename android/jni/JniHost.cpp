/*
 * Calls the host's static Java methods from whatever thread asks. attach() has to come first: it
 * stores the VM and a global reference to the host's class loader. Each call() then gets the
 * thread's environment, resolves class and method, packs the arguments as jvalues and picks the
 * JNI call by the signature's return type. A missing environment, class or method comes back as
 * false, with no Java exception left pending.
 */
#include "android/jni/JniHost.h"

#include "android/jni/HostClasses.h"
#include "android/jni/JniStrings.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace gillwick::android {

using engine::HostValue;

namespace {

// A thread the host layer attached to the VM; the VM must let it go before the thread ends, or
// the thread's Java side (and whatever it holds) is never freed.
class ThreadAttachment {
public:
    ~ThreadAttachment()
    {
        if (vm_) vm_->DetachCurrentThread();
    }
    void attached(JavaVM* vm) { vm_ = vm; }

private:
    JavaVM* vm_ = nullptr;
};

// One per thread, so its destructor runs as that thread ends, which is when the VM has to be told.
thread_local ThreadAttachment attachment;

void logThrown(const char* className, const char* method)
{
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_WARN, "host", "%s.%s threw; the call is ignored", className, method);
#else
    std::fprintf(stderr, "host: %s.%s threw; the call is ignored\n", className, method);
#endif
}

} // namespace

JniHost& jniHost()
{
    static JniHost host;
    return host;
}

bool JniHost::attach(JavaVM* vm, JNIEnv* env, jclass anyHostClass)
{
    vm_ = vm;
    // The VM is already stored, so call() can still work through FindClass, or through a loader
    // kept from an earlier attach.
    if (!env || !anyHostClass) return false;
    // Attached again (a new surface): the loader found now replaces the one kept before.
    if (classLoader_) {
        env->DeleteGlobalRef(classLoader_);
        classLoader_ = nullptr;
    }
    // Any failure here leaves FindClass as the way to find the host's classes.
    auto failed = [env] {
        // With an exception pending most JNI functions may not be called, so every lookup below is
        // followed by this check before the next one.
        if (!env->ExceptionCheck()) return false;
        env->ExceptionClear();
        return true;
    };
    jclass classClass = env->FindClass("java/lang/Class");
    if (failed() || !classClass) return false;
    jmethodID getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader =
        (failed() || !getClassLoader) ? nullptr : env->CallObjectMethod(anyHostClass, getClassLoader);
    if (failed()) loader = nullptr;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (!failed() && loaderClass) {
        loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        if (failed()) loadClass_ = nullptr;
    }
    // `loader` is a local reference that ends with the native call; only a global one can be kept
    // and used from other threads.
    classLoader_ = (loader && loadClass_) ? env->NewGlobalRef(loader) : nullptr;
    if (loader) env->DeleteLocalRef(loader);
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    env->DeleteLocalRef(classClass);
    return classLoader_ != nullptr;
}

JNIEnv* JniHost::environment()
{
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // Only a thread that was detached is attached and noted for detaching. A thread that Java
    // started already has an environment, and detaching it is not ours to do.
    if (state == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
        attachment.attached(vm_);
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return env;
}

jclass JniHost::findClass(JNIEnv* env, const char* slashName)
{
    // FindClass on a thread attached from native code sees only the system's classes, which is why
    // the kept loader is preferred.
    if (!classLoader_) {
        jclass found = env->FindClass(slashName);
        if (env->ExceptionCheck()) env->ExceptionClear();
        return found;
    }
    // The class loader wants dots, FindClass slashes.
    std::string dotted(slashName);
    for (char& c : dotted) {
        if (c == '/') c = '.';
    }
    jstring name = newJavaString(env, dotted.c_str());
    if (!name) return nullptr;
    auto found = static_cast<jclass>(env->CallObjectMethod(classLoader_, loadClass_, name));
    env->DeleteLocalRef(name);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return found;
}

bool JniHost::call(engine::HostClass hostClass, const char* method, const char* signature,
                   std::initializer_list<HostValue> args, HostValue* result)
{
    JNIEnv* env = environment();
    if (!env) return false;
    const char* className = hostClassName(hostClass);
    jclass cls = findClass(env, className);
    if (!cls) return false;
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (!id || env->ExceptionCheck()) {
        // A method the host lacks leaves NoSuchMethodError pending; it must go before any further
        // JNI call or a return to Java.
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return false;
    }

    std::vector<jvalue> values;
    std::vector<jstring> strings;
    values.reserve(args.size());
    for (const HostValue& a : args) {
        // Zeroed first, so a None argument, or a string that could not be made, is passed as zero
        // or null and the later arguments keep their places.
        jvalue v{};
        switch (a.kind) {
        case HostValue::Kind::Bool: v.z = a.boolValue ? JNI_TRUE : JNI_FALSE; break;
        case HostValue::Kind::Int: v.i = static_cast<jint>(a.intValue); break;
        case HostValue::Kind::Long: v.j = static_cast<jlong>(a.intValue); break;
        case HostValue::Kind::Float: v.f = a.floatValue; break;
        case HostValue::Kind::String:
            v.l = newJavaString(env, a.stringValue);
            if (v.l) strings.push_back(static_cast<jstring>(v.l));
            break;
        case HostValue::Kind::None: break;
        }
        values.push_back(v);
    }

    // The letter after the last parenthesis is the return type: "(I)Z" gives 'Z' and so the
    // boolean call.
    const char* returnType = std::strrchr(signature, ')');
    char kind = returnType ? returnType[1] : 'V';
    HostValue answer;
    switch (kind) {
    case 'Z': answer = HostValue::ofBool(env->CallStaticBooleanMethodA(cls, id, values.data()) != 0); break;
    case 'F': answer = HostValue::ofFloat(env->CallStaticFloatMethodA(cls, id, values.data())); break;
    case 'I': answer = HostValue::ofInt(env->CallStaticIntMethodA(cls, id, values.data())); break;
    case 'J': answer = HostValue::ofLong(env->CallStaticLongMethodA(cls, id, values.data())); break;
    default: env->CallStaticVoidMethodA(cls, id, values.data()); break;
    }
    // The host's failure is not the game's: said, and answered as missing.
    bool threw = env->ExceptionCheck();
    if (threw) {
        logThrown(className, method);
        env->ExceptionDescribe(); // the exception and its stack, on the VM's error stream; clears it
        env->ExceptionClear();
    }

    // A natively attached thread never returns to Java, which would free its local references, so
    // without these deletes they would pile up with each call.
    for (jstring s : strings)
        env->DeleteLocalRef(s);
    env->DeleteLocalRef(cls);
    if (threw) return false;
    // Written only on success: after a false return the caller's value is as it was.
    if (result) *result = answer;
    return true;
}

} // namespace gillwick::android
