#include "android/jni/JniStrings.h"

#include "android/jni/ModifiedUtf8.h"

namespace gillwick::android {

jstring newJavaString(JNIEnv* env, const char* utf8)
{
    if (!utf8) return nullptr;
    jstring text = env->NewStringUTF(toModifiedUtf8(utf8).c_str());
    // Out of memory: the VM has an exception pending, which the caller must not carry into a call.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return text;
}

std::string utf8FromJava(JNIEnv* env, jstring text)
{
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        return {};
    }
    std::string copy = fromModifiedUtf8(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

} // namespace gillwick::android
