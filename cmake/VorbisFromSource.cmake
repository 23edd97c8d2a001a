# Debian's libogg and libvorbis's decoder (libvorbisfile), compiled from their source folders into
# one static library: the browser build links it, and the sound fuzzer builds it instrumented. Ogg's
# one configured header is filled in from its template with fixed-width types.
function(gillwick_vorbis_from_source target ogg_dir vorbis_dir)
  set(INCLUDE_INTTYPES_H 1)
  set(INCLUDE_STDINT_H 1)
  set(INCLUDE_SYS_TYPES_H 1)
  set(SIZE16 int16_t)
  set(USIZE16 uint16_t)
  set(SIZE32 int32_t)
  set(USIZE32 uint32_t)
  set(SIZE64 int64_t)
  set(USIZE64 uint64_t)
  set(config "${CMAKE_CURRENT_BINARY_DIR}/${target}-ogg")
  configure_file("${ogg_dir}/include/ogg/config_types.h.in" "${config}/ogg/config_types.h" @ONLY)
  set(sources analysis bitrate block codebook envelope floor0 floor1 info lookup lpc lsp mapping0 mdct psy
      registry res0 sharedbook smallft synthesis window vorbisfile)
  list(TRANSFORM sources PREPEND "${vorbis_dir}/lib/")
  list(TRANSFORM sources APPEND ".c")
  add_library(${target} STATIC ${ogg_dir}/src/bitwise.c ${ogg_dir}/src/framing.c ${sources})
  target_include_directories(${target} SYSTEM
    PUBLIC "${config}" "${ogg_dir}/include" "${vorbis_dir}/include" PRIVATE "${vorbis_dir}/lib")
endfunction()
