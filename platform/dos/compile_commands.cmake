# Adds the DOS compiles (PART: entries, each ending in ",\n") to the compile
# database DATABASE that CMake wrote for the host build, once: a database that
# already holds them is left as it is.
# Usage: cmake -DDATABASE=compile_commands.json -DPART=FILE -P compile_commands.cmake
if(NOT EXISTS ${DATABASE})
  return()
endif()
file(READ ${DATABASE} host)
file(READ ${PART} dos)
string(FIND "${dos}" "\"output\"" first_dos_entry)
if(first_dos_entry EQUAL -1)
  return()
endif()
# The first DOS entry's output names it; if the database holds it, all are there.
string(REGEX MATCH "\"output\": \"[^\"]*\"" first_output "${dos}")
string(FIND "${host}" "${first_output}" present)
if(NOT present EQUAL -1)
  return()
endif()
string(REGEX REPLACE "\n*\\][ \n]*$" "" host "${host}")
string(REGEX REPLACE ",\n$" "" dos "${dos}")
if(host MATCHES "}$")
  set(host "${host},")
endif()
file(WRITE ${DATABASE} "${host}\n${dos}\n]\n")
