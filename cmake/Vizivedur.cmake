# Every module links the same Qt set so that one precompiled header serves all.
add_library(ris_qt INTERFACE)
target_link_libraries(ris_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
target_compile_options(ris_qt INTERFACE -Wall -Wextra -Wno-unused-parameter)

# The precompiled header: the Qt and standard headers most files really use
# (never the umbrella headers: a file includes what it uses, and the build
# must also pass with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON).
set(RIS_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QVariant>
  <QtCore/QDateTime> <QtCore/QHash> <QtCore/QMap> <QtCore/QPointer> <QtCore/QTimer>
  <QtCore/QFile> <QtCore/QDir> <QtCore/QFileInfo> <QtCore/QRegularExpression>
  <QtGui/QColor> <QtGui/QFont> <QtGui/QImage> <QtGui/QKeyEvent> <QtGui/QPainter>
  <QtGui/QTextDocument> <QtGui/QTextCursor>
  <QtWidgets/QApplication> <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QPushButton>
  <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QCheckBox> <QtWidgets/QRadioButton>
  <QtWidgets/QComboBox> <QtWidgets/QGroupBox> <QtWidgets/QBoxLayout> <QtWidgets/QGridLayout>
  <QtSql/QSqlQuery>
  <vector> <map> <memory> <functional> <optional> <stdexcept> <algorithm> <cmath>)

# The precompiled header shared by every library of src/ and server/.
file(WRITE ${CMAKE_BINARY_DIR}/pch_dummy.cpp "// carries the shared precompiled header\nnamespace {}\n")
add_library(ris_pch STATIC ${CMAKE_BINARY_DIR}/pch_dummy.cpp)
target_link_libraries(ris_pch PUBLIC ris_qt)
target_precompile_headers(ris_pch PRIVATE ${RIS_PCH_HEADERS})

# ris_module(name [DEPS module...]): a library of every .cpp/.h below the
# current folder, whose includes are written <folder/header.h>.
#
# Levels: a module sees its own folder and the folders of the modules it
# declares, nothing else - never src/ as a whole, nor what its dependencies
# declare (a module whose headers include another's is declared with both).
# An include of a module it does not declare fails with "No such file or
# directory". A module may only declare modules added before it (the top
# CMakeLists.txt adds them level by level), so an upward dependency stops
# the configuration. The dependencies are linked all the same.
function(ris_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  get_property(known GLOBAL PROPERTY RIS_MODULES)
  foreach(dep ${M_DEPS})
    if(NOT dep IN_LIST known)
      message(FATAL_ERROR "module ${name} declares ${dep}, which is not a module of a lower level "
                          "(modules: ${known}); see the level list in the top CMakeLists.txt")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY RIS_MODULES ${name})
  set_property(GLOBAL PROPERTY RIS_DEPS_${name} ${M_DEPS})

  # The include root of this module alone: <build>/levels/<name>/<folder> -> the source folder.
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/levels/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)

  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${root})
  # PRIVATE: the declared modules' include roots reach this module and no
  # further; static libraries still pass their link dependencies on.
  target_link_libraries(${name} PUBLIC ris_qt PRIVATE ${M_DEPS})
  target_precompile_headers(${name} REUSE_FROM ris_pch)
endfunction()

# ris_see_modules(target module...): a program above the modules (the
# program, tests, benchmarks) links the modules named and sees their headers
# and those of every module below them.
function(ris_see_modules target)
  set(todo ${ARGN})
  set(seen)
  while(todo)
    list(POP_FRONT todo m)
    if(NOT m IN_LIST seen)
      list(APPEND seen ${m})
      get_property(deps GLOBAL PROPERTY RIS_DEPS_${m})
      list(APPEND todo ${deps})
    endif()
  endwhile()
  target_link_libraries(${target} PRIVATE ${ARGN})
  foreach(m ${seen})
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/levels/${m})
  endforeach()
endfunction()

# ris_tests(folder [DEPS module...]): one executable per test folder; every
# tst_*.cpp in it is one test class and one CTest test, run by name.
function(ris_tests folder)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/tests/${folder})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB tsts CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  set(exe tests_${folder})
  add_executable(${exe} ${srcs})
  target_link_libraries(${exe} PRIVATE testsupport)
  ris_see_modules(${exe} ${T_DEPS})
  target_precompile_headers(${exe} REUSE_FROM testsupport)
  foreach(t ${tsts})
    get_filename_component(n ${t} NAME_WE)
    add_test(NAME ${folder}/${n} COMMAND ${exe} ${n})
    set_tests_properties(${folder}/${n} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VIZIVEDUR_SOURCE=${PROJECT_SOURCE_DIR}"
      LABELS ${folder} TIMEOUT 300)
  endforeach()
endfunction()

# ris_moc_without_pch(folder): every target with AUTOMOC below the folder
# compiles its mocs_compilation.cpp without the precompiled header, and runs
# moc through cmake/moc-trimmed.sh.in (the project's and Qt's include folders
# only) without its notes.
function(ris_moc_without_pch dir)
  if(NOT RIS_MOC_TRIMMED)
    get_target_property(RIS_MOC Qt6::moc IMPORTED_LOCATION)
    set(qtdirs "")
    foreach(m Core Gui Widgets Sql PrintSupport Test Platform)
      if(TARGET Qt6::${m})
        get_target_property(d Qt6::${m} INTERFACE_INCLUDE_DIRECTORIES)
        list(APPEND qtdirs ${d})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES qtdirs)
    list(TRANSFORM qtdirs PREPEND "-I")
    list(JOIN qtdirs " | " RIS_QT_MOC_INCLUDES)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/moc-trimmed.sh.in ${PROJECT_BINARY_DIR}/moc-trimmed.sh @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                    WORLD_EXECUTE)
    set(RIS_MOC_TRIMMED ${PROJECT_BINARY_DIR}/moc-trimmed.sh)
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(automoc ${t} AUTOMOC)
    get_target_property(type ${t} TYPE)
    if(automoc AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(bin ${t} BINARY_DIR)
      set_source_files_properties(${bin}/${t}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${t}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${RIS_MOC_TRIMMED})
      set_property(TARGET ${t} APPEND PROPERTY AUTOMOC_MOC_OPTIONS --no-notes)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d ${subdirs})
    ris_moc_without_pch(${d})
  endforeach()
endfunction()
