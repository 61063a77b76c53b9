# Writes the built-in images as C arrays: OUT_H with the declarations and
# OUT_CPP with the definitions (which include OUT_H, so they have external
# linkage in C++). Run with cmake -P; RESWRAP, OUT_H, OUT_CPP and IMAGES set.
string(REPLACE "," ";" images "${IMAGES}")
execute_process(COMMAND ${RESWRAP} -i -e -p builtin_ -o ${OUT_H} ${images} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "reswrap failed: ${rc}")
endif()
get_filename_component(hname ${OUT_H} NAME)
file(WRITE ${OUT_CPP} "#include \"${hname}\"\n")
execute_process(COMMAND ${RESWRAP} -s -p builtin_ -oa ${OUT_CPP} ${images} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "reswrap failed: ${rc}")
endif()
