// The host-call layer against a stand-in VM: a JNI function table of our own that keeps count of
// references and records every string handed to NewStringUTF.
#include "android/jni/JniHost.h"
#include "android/jni/JniStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using gillwick::android::JniHost;

// Every object the stand-in VM hands out is one of these; a reference is its address.
struct FakeObject {
    std::string text; // for strings: modified UTF-8
};

// JNI reference types are opaque pointers, so a cast both ways is enough. Null stays null through
// both helpers, which lets a null string argument pass through the tables as it is.
template <class Ref = jobject> Ref ref(FakeObject* o)
{
    return reinterpret_cast<Ref>(o);
}
FakeObject* object(void* r)
{
    return static_cast<FakeObject*>(r);
}

// Entries the constructor does not fill stay null, because the tables are value-initialised. Host
// code that starts using another JNI function crashes in these tests until that function gets an
// entry here.
struct FakeVm {
    JNINativeInterface_ functions{};
    JNIInvokeInterface_ invoke{};
    JNIEnv env{};
    JavaVM javaVm{};

    // Held by pointer so that an object keeps its address when the vector grows; the address is
    // the reference.
    std::vector<std::unique_ptr<FakeObject>> objects;
    // A set counts an object once however often it is handed out, and one delete removes it. The
    // globals are a multiset, so a second global reference to the same object shows as a second
    // entry.
    std::set<jobject> locals;
    std::multiset<jobject> globals;
    std::vector<std::string> newStrings;
    std::vector<std::string> staticCalls;
    bool throwOnCall = false; // the next static call throws
    bool exceptionPending = false;
    int described = 0;
    int attaches = 0, detaches = 0;
    FakeObject hostClass, classClass, loaderClass, loader, fakeClass;

    FakeVm();
    jobject local(FakeObject* o)
    {
        locals.insert(ref(o));
        return ref(o);
    }
    FakeObject* make(std::string text = {})
    {
        objects.push_back(std::make_unique<FakeObject>(FakeObject{std::move(text)}));
        return objects.back().get();
    }
};

// The table entries are plain C function pointers, so their lambdas cannot capture the VM and
// reach it through this pointer.
FakeVm* current = nullptr; // the VM the function table answers for
// Taken during static initialisation, on the thread that later runs the tests.
const std::thread::id mainThread = std::this_thread::get_id();
thread_local bool attachedHere = false;

FakeVm::FakeVm()
{
    functions.ExceptionCheck = [](JNIEnv*) -> jboolean { return current->exceptionPending; };
    functions.ExceptionClear = [](JNIEnv*) { current->exceptionPending = false; };
    // Describing also clears the pending exception, so ExceptionCheck answers false afterwards
    // even without ExceptionClear.
    functions.ExceptionDescribe = [](JNIEnv*) {
        ++current->described;
        current->exceptionPending = false;
    };
    // Only these two system classes are found by name. Any other name gives null with no exception
    // pending, so a bridge class has to come through the class loader.
    functions.FindClass = [](JNIEnv*, const char* name) -> jclass {
        std::string n(name);
        if (n == "java/lang/Class") return reinterpret_cast<jclass>(current->local(&current->classClass));
        if (n == "java/lang/ClassLoader")
            return reinterpret_cast<jclass>(current->local(&current->loaderClass));
        return nullptr;
    };
    functions.GetMethodID = [](JNIEnv*, jclass, const char* name, const char*) -> jmethodID {
        return reinterpret_cast<jmethodID>(std::strlen(name)); // any non-null id
    };
    functions.GetStaticMethodID = [](JNIEnv*, jclass, const char* name, const char*) -> jmethodID {
        return reinterpret_cast<jmethodID>(std::strlen(name));
    };
    // getClassLoader gives the loader; loadClass any class.
    functions.CallObjectMethodV = [](JNIEnv*, jobject target, jmethodID, va_list) -> jobject {
        // The target decides the answer, not the method id: the host class gives its loader, and
        // anything else is taken for the loader. Every loaded class is therefore the same
        // fakeClass, whatever name was asked for.
        if (target == ref(&current->hostClass)) return current->local(&current->loader);
        return current->local(&current->fakeClass);
    };
    // Reads the first argument unconditionally, so a void call made through this table needs at
    // least one, a string or null. The call is recorded even when it is about to throw.
    functions.CallStaticVoidMethodA = [](JNIEnv*, jclass, jmethodID, const jvalue* args) {
        FakeObject* text = object(args[0].l);
        current->staticCalls.push_back(text ? text->text : "(null)");
        // Taking the flag also resets it, so one setting of throwOnCall makes exactly one call
        // throw.
        current->exceptionPending = std::exchange(current->throwOnCall, false);
    };
    // Answers true even when it throws. A caller that stored the result before checking for the
    // exception would be caught by the test of throwing methods.
    functions.CallStaticBooleanMethodA = [](JNIEnv*, jclass, jmethodID, const jvalue*) -> jboolean {
        current->exceptionPending = std::exchange(current->throwOnCall, false);
        return JNI_TRUE;
    };
    // The global reference has the same address as the object, so a test can look up the loader
    // itself among the globals.
    functions.NewGlobalRef = [](JNIEnv*, jobject o) -> jobject {
        current->globals.insert(o);
        return o;
    };
    functions.DeleteGlobalRef = [](JNIEnv*, jobject o) {
        auto it = current->globals.find(o);
        // Erases through the iterator to drop one entry; erasing by value would drop every
        // reference to the object and hide a leak.
        if (it != current->globals.end()) current->globals.erase(it);
    };
    functions.DeleteLocalRef = [](JNIEnv*, jobject o) { current->locals.erase(o); };
    functions.NewStringUTF = [](JNIEnv*, const char* bytes) -> jstring {
        current->newStrings.emplace_back(bytes);
        return reinterpret_cast<jstring>(current->local(current->make(bytes)));
    };
    functions.GetStringUTFChars = [](JNIEnv*, jstring s, jboolean*) -> const char* {
        return object(s)->text.c_str();
    };
    functions.ReleaseStringUTFChars = [](JNIEnv*, jstring, const char*) {};
    // This pointer and javaVm.functions lead into this same object, so a FakeVm must stay where it
    // was built.
    env.functions = &functions;
    // The test's own thread is attached already; any other until it attaches itself.
    invoke.GetEnv = [](JavaVM*, void** out, jint) -> jint {
        if (!attachedHere && std::this_thread::get_id() != mainThread) return JNI_EDETACHED;
        *out = &current->env;
        return JNI_OK;
    };
    invoke.AttachCurrentThread = [](JavaVM*, void** out, void*) -> jint {
        attachedHere = true;
        ++current->attaches;
        *out = &current->env;
        return JNI_OK;
    };
    invoke.DetachCurrentThread = [](JavaVM*) -> jint {
        attachedHere = false;
        ++current->detaches;
        return JNI_OK;
    };
    javaVm.functions = &invoke;
}

// What the VM accepts from NewStringUTF: no four-byte sequence (and no zero byte, which a C string
// cannot hold anyway).
bool isModifiedUtf8(const std::string& bytes)
{
    // The cast matters where char is signed: there the byte F0 is -16 and would never compare as
    // 0xF0 or more.
    return std::none_of(bytes.begin(), bytes.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0xF0; });
}

class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override { current = &fake; }
    // This runs before the members are destroyed, so no table function may be called from here on.
    void TearDown() override { current = nullptr; }
    jclass hostClass() { return ref<jclass>(&fake.hostClass); }

    // Declared before the host, so it is built first and outlives it.
    FakeVm fake;
    JniHost host;
};

TEST_F(JniHostTest, AttachingAgainWithANewSurfaceKeepsOneGlobalReference)
{
    for (int surface = 0; surface < 3; ++surface) {
        SCOPED_TRACE(surface);
        ASSERT_TRUE(host.attach(&fake.javaVm, &fake.env, hostClass()));
        EXPECT_EQ(fake.globals.size(), 1u);
        EXPECT_EQ(fake.globals.count(ref(&fake.loader)), 1u);
    }
    EXPECT_TRUE(fake.locals.empty()) << "every local reference of attach is released";
}

TEST_F(JniHostTest, StringArgumentsReachTheVmAsModifiedUtf8AndAreReleased)
{
    ASSERT_TRUE(host.attach(&fake.javaVm, &fake.env, hostClass()));
    // Starts the count afresh, so that what is left at the end comes from the call alone.
    fake.locals.clear();
    const char* fish = "Zovuvu \xF0\x9F\x90\x9F";
    ASSERT_TRUE(host.call(engine::HostClass::Analytics, "logEvent", "(Ljava/lang/String;)V",
                          {engine::HostValue::ofString(fish)}, nullptr));
    // U+1F41F less 0x10000 is 0xF41F. Its top ten bits, 0x3D, give the surrogate D83D (ED A0 BD),
    // and its low ten, 0x1F, give DC1F (ED B0 9F).
    ASSERT_EQ(fake.staticCalls, std::vector<std::string>{"Zovuvu \xED\xA0\xBD\xED\xB0\x9F"});
    for (const std::string& s : fake.newStrings) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(isModifiedUtf8(s));
    }
    EXPECT_TRUE(fake.locals.empty()) << "the call's strings and class are released";

    ASSERT_TRUE(host.call(engine::HostClass::Analytics, "logEvent", "(Ljava/lang/String;)V",
                          {engine::HostValue::ofString(nullptr)}, nullptr));
    EXPECT_EQ(fake.staticCalls.back(), "(null)");
}

TEST_F(JniHostTest, StringsFromJavaComeBackAsStandardUtf8)
{
    // The literal is split because a hex escape takes every hex digit after it, and "b" is one.
    // The expected text needs its explicit length of 8, since it holds a NUL after the "a".
    auto fromJava = reinterpret_cast<jstring>(fake.local(fake.make("a\xC0\x80"
                                                                   "b \xED\xA0\xBD\xED\xB0\x9F")));
    EXPECT_EQ(gillwick::android::utf8FromJava(&fake.env, fromJava), std::string("a\0b \xF0\x9F\x90\x9F", 8));
    EXPECT_EQ(gillwick::android::utf8FromJava(&fake.env, nullptr), "");
}

TEST_F(JniHostTest, AMethodThatThrowsIsLoggedByNameAndAnswersAsMissing)
{
    ASSERT_TRUE(host.attach(&fake.javaVm, &fake.env, hostClass()));
    fake.locals.clear();
    fake.throwOnCall = true;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host.call(engine::HostClass::Analytics, "logEvent", "(Ljava/lang/String;)V",
                           {engine::HostValue::ofString("x")}, nullptr));
    // An Int on purpose: a boolean written over it would change its kind and show.
    engine::HostValue answer = engine::HostValue::ofInt(7);
    fake.throwOnCall = true;
    EXPECT_FALSE(host.call(engine::HostClass::RewardedVideo, "isVideoAvailable", "()Z", {}, &answer));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("com/gillwick/game/FlurryBridge.logEvent threw"), std::string::npos) << log;
    EXPECT_NE(log.find("com/gillwick/game/AdColonyBridge.isVideoAvailable threw"), std::string::npos) << log;
    EXPECT_EQ(fake.described, 2) << "the exception itself is described";
    EXPECT_FALSE(fake.exceptionPending);
    EXPECT_EQ(answer.kind, engine::HostValue::Kind::Int) << "the result is left alone";
    EXPECT_TRUE(fake.locals.empty());
    // The next call goes through as ever.
    EXPECT_TRUE(host.call(engine::HostClass::RewardedVideo, "isVideoAvailable", "()Z", {}, &answer));
    EXPECT_TRUE(answer.boolValue);
}

TEST_F(JniHostTest, AThreadAttachedForItsCallsIsDetachedWhenItEnds)
{
    ASSERT_TRUE(host.attach(&fake.javaVm, &fake.env, hostClass()));
    std::thread worker([this] {
        for (int i = 0; i < 3; ++i)
            host.call(engine::HostClass::Analytics, "logEvent", "(Ljava/lang/String;)V",
                      {engine::HostValue::ofString("w")}, nullptr);
    });
    worker.join();
    EXPECT_EQ(fake.staticCalls.size(), 3u);
    // Three calls share one attachment, which lasts until the thread ends. Joining first makes the
    // plain counters readable here, with the detach already counted.
    EXPECT_EQ(fake.attaches, 1);
    EXPECT_EQ(fake.detaches, 1);
    // A thread the VM knew already is never detached by us.
    host.call(engine::HostClass::Analytics, "logEvent", "(Ljava/lang/String;)V",
              {engine::HostValue::ofString("m")}, nullptr);
    EXPECT_EQ(fake.attaches, 1);
    EXPECT_EQ(fake.detaches, 1);
}

} // namespace
