# Run by CPack on the staged tree before it is packed: man pages and the changelog gzipped with
# the highest compression and no name or time stamp, so the package is the same on every build.
file(GLOB_RECURSE docs
  ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1
  ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/changelog)
if(NOT docs)
  message(FATAL_ERROR "compress_docs: no man page or changelog under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(doc IN LISTS docs)
  execute_process(COMMAND gzip -9nf ${doc} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "compress_docs: gzip ${doc} failed")
  endif()
endforeach()
