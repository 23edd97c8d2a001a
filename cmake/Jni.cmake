# The Android host bridge. On Android the NDK provides jni.h; elsewhere a JDK's jni.h lets the
# bridge build (and a Java program drive it as the host would), so it stays buildable.
if(ANDROID)
  set(gillwick_jni_default ON)
else()
  file(GLOB gillwick_jdk_includes /usr/lib/jvm/default-java/include /usr/lib/jvm/*/include)
  find_path(GILLWICK_JNI_INCLUDE_DIR jni.h PATHS ${gillwick_jdk_includes} ENV JAVA_HOME PATH_SUFFIXES include)
  find_program(GILLWICK_JAVAC javac)
  find_program(GILLWICK_JAVA java)
  # A sanitized library (the fuzzing build is sanitized too) cannot be loaded into a JVM that does
  # not start with the sanitizer.
  if(GILLWICK_JNI_INCLUDE_DIR AND NOT GILLWICK_SANITIZE AND NOT GILLWICK_BUILD_FUZZ)
    set(gillwick_jni_default ON)
  else()
    set(gillwick_jni_default OFF)
  endif()
endif()
option(GILLWICK_JNI "Build the Android host bridge (libgillwick.so) against jni.h" ${gillwick_jni_default})

if(GILLWICK_JNI)
  # The host loads the game as a shared library, so every static part must be relocatable.
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
