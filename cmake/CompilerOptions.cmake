# Warnings and sanitizers for every target of the project, as one interface library. UBSan leaves
# out float-to-integer overflow unless asked, and numbers from files reach such casts.
add_library(gillwick_options INTERFACE)
target_compile_options(gillwick_options INTERFACE -Wall -Wextra)
target_include_directories(gillwick_options INTERFACE ${PROJECT_SOURCE_DIR})

if(GILLWICK_SANITIZE)
  set(GILLWICK_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(gillwick_options INTERFACE ${GILLWICK_SANITIZER_FLAGS})
  target_link_options(gillwick_options INTERFACE ${GILLWICK_SANITIZER_FLAGS})
endif()
