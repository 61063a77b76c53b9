# Translations of the text domain "vomel".
#  - target vomel_pot refreshes locale/vomel.pot from the sources (xgettext);
#  - every locale/<lang>.po is compiled with msgfmt --check-format into
#    ${VOMEL_RUNDIR}/locale/<lang>/LC_MESSAGES/vomel.mo by the default build,
#    so a translation whose formats do not match its source fails the build.
find_program(VOMEL_XGETTEXT xgettext)
find_program(VOMEL_MSGFMT msgfmt)
find_program(VOMEL_MSGMERGE msgmerge)

set(VOMEL_POT ${CMAKE_CURRENT_SOURCE_DIR}/vomel.pot)

if(VOMEL_XGETTEXT)
  add_custom_target(vomel_pot
    COMMAND ${CMAKE_COMMAND} -DXGETTEXT=${VOMEL_XGETTEXT} -DMSGMERGE=${VOMEL_MSGMERGE}
            -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DPOT=${VOMEL_POT}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/update-pot.cmake
    COMMENT "Refreshing locale/vomel.pot from the sources"
    VERBATIM)
endif()

if(NOT VOMEL_MSGFMT)
  message(FATAL_ERROR "msgfmt (gettext) is needed to build the translations")
endif()

file(GLOB VOMEL_PO_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.po)
set(VOMEL_MO_FILES)
foreach(po ${VOMEL_PO_FILES})
  get_filename_component(lang ${po} NAME_WE)
  set(mo ${VOMEL_RUNDIR}/locale/${lang}/LC_MESSAGES/vomel.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VOMEL_RUNDIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${VOMEL_MSGFMT} --check-format -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${lang} translation"
    VERBATIM)
  list(APPEND VOMEL_MO_FILES ${mo})
endforeach()
add_custom_target(vomel_locale ALL DEPENDS ${VOMEL_MO_FILES})
