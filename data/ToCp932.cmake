# Converts the generated UTF-8 data bases into the game folder's code page
# 932 files; iconv fails on any character code page 932 cannot hold.
string(REPLACE "," ";" FILES "${FILES}")
foreach(f IN LISTS FILES)
  get_filename_component(dir ${TO}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${ICONV} -f UTF-8 -t CP932 ${FROM}/${f}
                  OUTPUT_FILE ${TO}/${f}.part RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE ${TO}/${f}.part)
    message(FATAL_ERROR "${FROM}/${f}: not convertible to code page 932: ${err}")
  endif()
  file(RENAME ${TO}/${f}.part ${TO}/${f})
endforeach()
