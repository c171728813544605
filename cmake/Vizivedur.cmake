# Every module links the same Qt set so that one precompiled header serves all.
add_library(ris_qt INTERFACE)
target_link_libraries(ris_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
target_compile_options(ris_qt INTERFACE -Wall -Wextra -Wno-unused-parameter)

# The precompiled header shared by every library of src/ and server/.
file(WRITE ${CMAKE_BINARY_DIR}/pch_dummy.cpp "// carries the shared precompiled header\nnamespace {}\n")
add_library(ris_pch STATIC ${CMAKE_BINARY_DIR}/pch_dummy.cpp)
target_link_libraries(ris_pch PUBLIC ris_qt)
target_precompile_headers(ris_pch PRIVATE
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtSql/QtSql>
  <vector> <map> <memory> <functional> <optional> <stdexcept>)

# ris_module(name [DEPS lib...]): a library of every .cpp/.h below the
# current folder. Its includes are named from src/ (<db/recordset.h>).
function(ris_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ris_qt ${M_DEPS})
  target_precompile_headers(${name} REUSE_FROM ris_pch)
endfunction()

# ris_tests(folder [DEPS lib...]): one executable per test folder; every
# tst_*.cpp in it is one test class and one CTest test, run by name.
function(ris_tests folder)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/tests/${folder})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB tsts CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  set(exe tests_${folder})
  add_executable(${exe} ${srcs})
  target_link_libraries(${exe} PRIVATE testsupport ${T_DEPS})
  target_precompile_headers(${exe} REUSE_FROM testsupport)
  foreach(t ${tsts})
    get_filename_component(n ${t} NAME_WE)
    add_test(NAME ${folder}/${n} COMMAND ${exe} ${n})
    set_tests_properties(${folder}/${n} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VIZIVEDUR_SOURCE=${PROJECT_SOURCE_DIR}"
      LABELS ${folder} TIMEOUT 300)
  endforeach()
endfunction()
