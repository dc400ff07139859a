cmake_minimum_required(VERSION 3.20)
# Run by the release_archive target (cmake -P) with DLL, ICONS, TEXTS,
# VERSION, STAGE and ARCHIVE. The stage is made anew, so the archive holds
# exactly these files. Text files get CRLF line ends, as Windows' own
# editors expect, and @VERSION@ becomes the version.
file(REMOVE_RECURSE ${STAGE})
set(folder ${STAGE}/Tickwarden)
file(MAKE_DIRECTORY ${folder})
file(COPY ${DLL} ${ICONS} DESTINATION ${folder})
foreach(text ${TEXTS})
  get_filename_component(name ${text} NAME)
  file(READ ${text} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  string(REPLACE "@VERSION@" "${VERSION}" content "${content}")
  file(WRITE ${folder}/${name} "${content}")
endforeach()
get_filename_component(dist ${ARCHIVE} DIRECTORY)
file(MAKE_DIRECTORY ${dist})
file(REMOVE ${ARCHIVE})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ARCHIVE} --format=zip Tickwarden
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not make ${ARCHIVE}: ${result}")
endif()
