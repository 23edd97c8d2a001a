# Turns a data file into a C++ source holding its bytes:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name -P Embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR bytes "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; edit that file instead.\n"
  "#include <cstddef>\n"
  "namespace assetgen::embedded {\n"
  "extern const unsigned char ${SYMBOL}[] = {${body}0};\n"
  "extern const std::size_t ${SYMBOL}Size = ${bytes};\n"
  "}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
