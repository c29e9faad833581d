# Shared helpers of the build.

# Warnings that hold on all of our own code.
function(ovr_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 at -O3 reports false -Wrestrict errors inside std::string (a known compiler fault).
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# One static library per folder: every .cpp of the folder (not of its sub-folders).
# ovr_folder_library(NAME name [QT] [EXCLUDE file...] [DEPS lib...])
function(ovr_folder_library)
  cmake_parse_arguments(A "QT" "NAME" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(x ${A_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  if(srcs)
    add_library(${A_NAME} STATIC ${srcs})
    target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
    if(A_QT)
      set_target_properties(${A_NAME} PROPERTIES AUTOMOC ON)
    endif()
    ovr_strict(${A_NAME})
  else()
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${A_NAME} INTERFACE ${A_DEPS})
  endif()
endfunction()

# A GoogleTest program, each test case a CTest test.
# ovr_gtest(NAME name SOURCES ... LIBS ... [QT] [LABELS ...])
# QT: the program's main creates a QApplication (offscreen in tests).
function(ovr_gtest)
  cmake_parse_arguments(A "QT" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(A_QT)
    target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} ovr_test_main_qt)
    set_target_properties(${A_NAME} PROPERTIES AUTOMOC ON)
  else()
    target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} ovr_test_main)
  endif()
  ovr_strict(${A_NAME})
  gtest_discover_tests(${A_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${A_LABELS}" TIMEOUT 300
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Compiles a data file into a library as a byte array (see Embed.cmake).
function(ovr_embed target file symbol)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol} -P ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
