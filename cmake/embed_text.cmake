# Writes a C++ source that holds the text of INPUT as a string_view named SYMBOL.
file(READ ${INPUT} content)
string(LENGTH "${content}" length)
set(pieces "")
# Split into pieces so that no single string literal gets too long for any compiler.
set(offset 0)
while(offset LESS length)
  string(SUBSTRING "${content}" ${offset} 8000 piece)
  string(APPEND pieces "R\"vtx(${piece})vtx\"\n")
  math(EXPR offset "${offset} + 8000")
endwhile()
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.\n#include <string_view>\nnamespace volt::fonts {\nextern const std::string_view ${SYMBOL};\nconst std::string_view ${SYMBOL} =\n${pieces};\n}\n")
