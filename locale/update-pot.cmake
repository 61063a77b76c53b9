# Extracts the translatable texts of src/ into the catalogue template and
# merges the template into every catalogue (cmake -P, see CMakeLists.txt).
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
list(SORT sources)
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword=_ --keyword=N_
          --add-comments=TRANSLATORS --package-name=${NAME} --package-version=${VERSION}
          --msgid-bugs-address=vomel-developers --sort-by-file -o ${POT} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
if(MSGMERGE)
  get_filename_component(dir ${POT} DIRECTORY)
  file(GLOB catalogues ${dir}/*.po)
  foreach(po ${catalogues})
    execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching ${po} ${POT})
  endforeach()
endif()
