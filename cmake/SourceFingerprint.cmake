# Run as a script (cmake -DOUT=... -DNAME=... -DFILES="a|b" -P SourceFingerprint.cmake):
# writes a header defining NAME as the SHA-256 of the files' contents, in order, and
# touches it only when the value changes, so only the sources that include it rebuild.
string(REPLACE "|" ";" FILES "${FILES}")
set(text "")
foreach(f ${FILES})
  file(READ "${f}" body)
  get_filename_component(leaf "${f}" NAME)
  string(APPEND text "${leaf}\n${body}\n")
endforeach()
string(SHA256 digest "${text}")
set(header "// Generated at build time: the fingerprint of the code that makes this content.\n#pragma once\n#define ${NAME} \"${digest}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL header)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${header}")
