# Compiles one locale from Debian's sources into a folder of the build tree:
#   cmake -DLOCALEDEF=<localedef> -DLOCALE=fr_FR -DOUT=<folder>/fr_FR.UTF-8 -P CompileLocale.cmake
# localedef exits with 1 when it only warned; the locale is written all the same, so its files decide.
file(REMOVE ${OUT}/LC_NUMERIC)
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${LOCALEDEF} -i ${LOCALE} -f UTF-8 ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT EXISTS ${OUT}/LC_NUMERIC)
  message(FATAL_ERROR "localedef could not compile ${LOCALE}.UTF-8 (exit ${rc}); scripts/install-deps.sh "
                      "installs its sources (package locales).\n${log}")
endif()
