# Unpacks ARCHIVE into a fresh FOLDER for the package tests (cmake -P).
cmake_minimum_required(VERSION 3.20)
if(NOT EXISTS ${ARCHIVE})
  message(FATAL_ERROR "no release archive ${ARCHIVE}: scripts/package.sh makes it")
endif()
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(ARCHIVE_EXTRACT INPUT ${ARCHIVE} DESTINATION ${FOLDER})
