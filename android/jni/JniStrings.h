// Strings across JNI, converted to and from modified UTF-8 (see ModifiedUtf8.h).
#pragma once

#include <jni.h>

#include <string>

namespace gillwick::android {

// A new local Java string from UTF-8; null for a null pointer or when the VM cannot make one.
jstring newJavaString(JNIEnv* env, const char* utf8);
// The UTF-8 text of a Java string; empty for null.
std::string utf8FromJava(JNIEnv* env, jstring text);

} // namespace gillwick::android
