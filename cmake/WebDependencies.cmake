# Libraries for the browser build. Emscripten brings OpenGL ES 2 (WebGL), OpenAL and its html5 API;
# the C libraries are compiled here from Debian's source packages (scripts/web-sources.sh fetches
# them), and the header-only ones are Debian's own headers.
set(GILLWICK_WEB_SOURCES "${PROJECT_SOURCE_DIR}/build-web-sources" CACHE PATH
    "Where scripts/web-sources.sh unpacked pugixml, zlib, FreeType, libjpeg-turbo, libogg, libvorbis, libtiff and simdjson")

function(gillwick_web_source var pattern)
  file(GLOB found LIST_DIRECTORIES true "${GILLWICK_WEB_SOURCES}/${pattern}")
  list(FILTER found EXCLUDE REGEX "\\.(dsc|tar\\..*)$")
  if(NOT found)
    message(FATAL_ERROR "No ${pattern} in ${GILLWICK_WEB_SOURCES}: run scripts/web-sources.sh first")
  endif()
  list(GET found 0 dir)
  set(${var} "${dir}" PARENT_SCOPE)
endfunction()

gillwick_web_source(zlib_dir "zlib-*")
gillwick_web_source(pugixml_dir "pugixml-*")
gillwick_web_source(freetype_dir "freetype-*")

# Debian's headers, each folder alone under an include root of its own, so that nothing else of
# /usr/include (the host's C library) is seen by emscripten's compiler.
set(web_include "${PROJECT_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
foreach(header_dir nlohmann stb)
  if(NOT EXISTS "/usr/include/${header_dir}")
    message(FATAL_ERROR "/usr/include/${header_dir} is missing: scripts/install-deps.sh installs it")
  endif()
  file(CREATE_LINK "/usr/include/${header_dir}" "${web_include}/${header_dir}" SYMBOLIC)
endforeach()

add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${web_include}")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
set(STB_INCLUDE_DIR "${web_include}/stb")

add_library(web_zlib STATIC
  ${zlib_dir}/adler32.c ${zlib_dir}/compress.c ${zlib_dir}/crc32.c ${zlib_dir}/deflate.c
  ${zlib_dir}/gzclose.c ${zlib_dir}/gzlib.c ${zlib_dir}/gzread.c ${zlib_dir}/gzwrite.c
  ${zlib_dir}/infback.c ${zlib_dir}/inffast.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
  ${zlib_dir}/trees.c ${zlib_dir}/uncompr.c ${zlib_dir}/zutil.c)
target_compile_definitions(web_zlib PRIVATE HAVE_UNISTD_H)
target_include_directories(web_zlib SYSTEM PUBLIC ${zlib_dir})
add_library(ZLIB::ZLIB ALIAS web_zlib)

# simdjson picks its portable kernel for WebAssembly by itself.
gillwick_web_source(simdjson_dir "simdjson-*")
add_library(web_simdjson STATIC ${simdjson_dir}/src/simdjson.cpp)
target_include_directories(web_simdjson SYSTEM PUBLIC ${simdjson_dir}/include PRIVATE ${simdjson_dir}/src)
add_library(PkgConfig::SIMDJSON ALIAS web_simdjson)

add_library(web_pugixml STATIC ${pugixml_dir}/src/pugixml.cpp)
target_include_directories(web_pugixml SYSTEM PUBLIC ${pugixml_dir}/src)
add_library(pugixml::pugixml ALIAS web_pugixml)

# No optional libraries but zlib, and zlib is ours: left to itself, FreeType's gzip module compiles
# a copy of zlib of its own, whose symbols then clash with ours at the link.
foreach(dep BZIP2 PNG HARFBUZZ BROTLI)
  set(FT_DISABLE_${dep} ON CACHE BOOL "" FORCE)
endforeach()
set(FT_DISABLE_ZLIB OFF CACHE BOOL "" FORCE)
set(FT_REQUIRE_ZLIB ON CACHE BOOL "" FORCE)
set(ZLIB_INCLUDE_DIR "${zlib_dir}" CACHE PATH "" FORCE)
set(ZLIB_LIBRARY web_zlib CACHE STRING "" FORCE)
set(SKIP_INSTALL_ALL ON CACHE BOOL "" FORCE)
add_subdirectory(${freetype_dir} ${PROJECT_BINARY_DIR}/web-deps/freetype EXCLUDE_FROM_ALL SYSTEM)
add_library(Freetype::Freetype ALIAS freetype)

# libjpeg-turbo's decoder in plain C (its SIMD code is assembly WebAssembly cannot take), with the
# three headers its own build would configure, configured from the same templates.
gillwick_web_source(jpeg_dir "libjpeg-turbo-*")
function(gillwick_web_jpeg)
  string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" VERSION "${jpeg_dir}")
  string(REPLACE "." ";" parts "${VERSION}")
  list(GET parts 0 major)
  list(GET parts 1 minor)
  list(GET parts 2 revision)
  math(EXPR LIBJPEG_TURBO_VERSION_NUMBER "${major} * 1000000 + ${minor} * 1000 + ${revision}")
  set(JPEG_LIB_VERSION 62) # the libjpeg62-turbo interface the native build links
  set(BITS_IN_JSAMPLE 8)
  set(D_ARITH_CODING_SUPPORTED 1)
  set(MEM_SRCDST_SUPPORTED 1)
  set(BUILD "gillwick-web")
  set(INLINE "__inline__ __attribute__((always_inline))")
  set(THREAD_LOCAL "__thread")
  set(SIZE_T ${CMAKE_SIZEOF_VOID_P})
  set(HAVE_BUILTIN_CTZL 1)
  set(COPYRIGHT_YEAR "1991-2023")
  set(config "${PROJECT_BINARY_DIR}/web-deps/jpeg")
  foreach(header jconfig jconfigint jversion)
    configure_file("${jpeg_dir}/${header}.h.in" "${config}/${header}.h")
  endforeach()
  set(sources jaricom jcomapi jdapimin jdapistd jdarith jdatasrc jdcoefct jdcolor jddctmgr jdhuff jdicc jdinput
      jdmainct jdmarker jdmaster jdmerge jdphuff jdpostct jdsample jerror jidctflt jidctfst jidctint jidctred
      jmemmgr jmemnobs jquant1 jquant2 jsimd_none jutils)
  list(TRANSFORM sources PREPEND "${jpeg_dir}/")
  list(TRANSFORM sources APPEND ".c")
  add_library(web_jpeg STATIC ${sources})
  target_include_directories(web_jpeg SYSTEM PUBLIC "${config}" "${jpeg_dir}")
  add_library(JPEG::JPEG ALIAS web_jpeg)
endfunction()
gillwick_web_jpeg()

# libogg and libvorbis's decoder (libvorbisfile), as natively: every back end decodes Ogg Vorbis
# through them.
gillwick_web_source(ogg_dir "libogg-*")
gillwick_web_source(vorbis_dir "libvorbis-*")
include("${PROJECT_SOURCE_DIR}/cmake/VorbisFromSource.cmake")
gillwick_vorbis_from_source(web_vorbis "${ogg_dir}" "${vorbis_dir}")
add_library(gillwick_vorbisfile INTERFACE)
target_link_libraries(gillwick_vorbisfile INTERFACE web_vorbis)

# libtiff (TIFF textures in particle files) in plain C, its two configured headers filled in from
# their templates for WebAssembly (its own build's type checks do not run under emscripten): the
# codecs built into it and zlib's (ours), nothing that needs another library.
gillwick_web_source(tiff_dir "tiff-*")
function(gillwick_web_tiff)
  foreach(type INT8 INT16 INT32 INT64)
    string(TOLOWER "${type}" lower)
    set(TIFF_${type}_T "${lower}_t")
    set(TIFF_U${type}_T "u${lower}_t")
  endforeach()
  set(TIFF_SSIZE_T int32_t)
  set(SIZEOF_SIZE_T 4)
  set(HOST_FILLORDER FILLORDER_LSB2MSB)
  set(HOST_BIG_ENDIAN 0)
  foreach(feature CCITT_SUPPORT LOGLUV_SUPPORT LZW_SUPPORT NEXT_SUPPORT PACKBITS_SUPPORT PIXARLOG_SUPPORT
          THUNDER_SUPPORT ZIP_SUPPORT SUBIFD_SUPPORT DEFAULT_EXTRASAMPLE_AS_ALPHA MDI_SUPPORT HAVE_ASSERT_H
          HAVE_FCNTL_H HAVE_SYS_TYPES_H HAVE_UNISTD_H HAVE_IEEEFP)
    set(${feature} 1)
  endforeach()
  set(STRIPCHOP_DEFAULT 1)
  set(STRIP_SIZE_DEFAULT 8192)
  set(TIFF_MAX_DIR_COUNT 1048576)
  string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" PACKAGE_VERSION "${tiff_dir}")
  set(PACKAGE_NAME "LibTIFF Software")
  set(PACKAGE_TARNAME tiff)
  set(PACKAGE_STRING "${PACKAGE_NAME} ${PACKAGE_VERSION}")
  set(config "${PROJECT_BINARY_DIR}/web-deps/tiff")
  configure_file("${tiff_dir}/libtiff/tiffconf.h.cmake.in" "${config}/tiffconf.h")
  configure_file("${tiff_dir}/libtiff/tif_config.h.cmake.in" "${config}/tif_config.h")
  set(sources aux close codec color compress dir dirinfo dirread dirwrite dumpmode error extension fax3 fax3sm
      flush getimage hash_set luv lzw next open packbits pixarlog predict print read strip swab thunder tile
      unix version warning write zip)
  list(TRANSFORM sources PREPEND "${tiff_dir}/libtiff/tif_")
  list(TRANSFORM sources APPEND ".c")
  add_library(web_tiff STATIC ${sources})
  target_include_directories(web_tiff SYSTEM PUBLIC "${config}" "${tiff_dir}/libtiff")
  target_link_libraries(web_tiff PRIVATE web_zlib)
  add_library(gillwick_tiff INTERFACE)
  target_link_libraries(gillwick_tiff INTERFACE web_tiff)
endfunction()
gillwick_web_tiff()
