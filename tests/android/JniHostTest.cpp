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
#include <vector>

namespace {

using gillwick::android::JniHost;

// Every object the stand-in VM hands out is one of these; a reference is its address.
struct FakeObject {
    std::string text; // for strings: modified UTF-8
};

template <class Ref = jobject> Ref ref(FakeObject* o)
{
    return reinterpret_cast<Ref>(o);
}
FakeObject* object(void* r)
{
    return static_cast<FakeObject*>(r);
}

struct FakeVm {
    JNINativeInterface_ functions{};
    JNIInvokeInterface_ invoke{};
    JNIEnv env{};
    JavaVM javaVm{};

    std::vector<std::unique_ptr<FakeObject>> objects;
    std::set<jobject> locals;
    std::multiset<jobject> globals;
    std::vector<std::string> newStrings;
    std::vector<std::string> staticCalls;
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

FakeVm* current = nullptr; // the VM the function table answers for

FakeVm::FakeVm()
{
    functions.ExceptionCheck = [](JNIEnv*) -> jboolean { return JNI_FALSE; };
    functions.ExceptionClear = [](JNIEnv*) {};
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
        if (target == ref(&current->hostClass)) return current->local(&current->loader);
        return current->local(&current->fakeClass);
    };
    functions.CallStaticVoidMethodA = [](JNIEnv*, jclass, jmethodID, const jvalue* args) {
        FakeObject* text = object(args[0].l);
        current->staticCalls.push_back(text ? text->text : "(null)");
    };
    functions.NewGlobalRef = [](JNIEnv*, jobject o) -> jobject {
        current->globals.insert(o);
        return o;
    };
    functions.DeleteGlobalRef = [](JNIEnv*, jobject o) {
        auto it = current->globals.find(o);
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
    env.functions = &functions;
    invoke.GetEnv = [](JavaVM*, void** out, jint) -> jint {
        *out = &current->env;
        return JNI_OK;
    };
    javaVm.functions = &invoke;
}

// What the VM accepts from NewStringUTF: no four-byte sequence (and no zero byte, which a C string
// cannot hold anyway).
bool isModifiedUtf8(const std::string& bytes)
{
    return std::none_of(bytes.begin(), bytes.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0xF0; });
}

class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override { current = &fake; }
    void TearDown() override { current = nullptr; }
    jclass hostClass() { return ref<jclass>(&fake.hostClass); }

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
    fake.locals.clear();
    const char* fish = "Zovuvu \xF0\x9F\x90\x9F";
    ASSERT_TRUE(host.call(engine::HostClass::Analytics, "logEvent", "(Ljava/lang/String;)V",
                          {engine::HostValue::ofString(fish)}, nullptr));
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
    auto fromJava = reinterpret_cast<jstring>(fake.local(fake.make("a\xC0\x80"
                                                                   "b \xED\xA0\xBD\xED\xB0\x9F")));
    EXPECT_EQ(gillwick::android::utf8FromJava(&fake.env, fromJava), std::string("a\0b \xF0\x9F\x90\x9F", 8));
    EXPECT_EQ(gillwick::android::utf8FromJava(&fake.env, nullptr), "");
}

} // namespace
