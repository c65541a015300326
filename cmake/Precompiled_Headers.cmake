# Precompiled headers for every C++ target of the build, chosen by what the
# target can see: the standard library for all, the Qt headers the windows
# include most for targets that reach Qt Widgets, and GoogleTest's for test
# programs.  Most of a window's or test's compile is spent parsing these
# same headers again, file after file.
#
# It runs once, after every folder has declared its targets, so a folder's
# CMakeLists.txt says nothing about it; a target sets HV_NO_PCH to opt out.
#
# Each set of headers is compiled once, by a small target of its own that
# every target seeing that set reuses: a compiled header is 200 to 270 MB,
# and one per target came to six of a build's eleven gigabytes.  GCC takes
# a compiled header only where every macro defined on its command line is
# defined alike, and the owner is built with only the macros that all its
# users share (those of Qt's and GoogleTest's libraries).  That is why Qt
# Test's headers stay out: they test QT_TESTCASE_BUILDDIR and
# QT_TESTCASE_SOURCEDIR, which Qt defines as each test's own folders.  A
# header that cannot be used is reported by -Winvalid-pch, which the build
# keeps silent.

set(hv_pch_standard
  <algorithm> <array> <chrono> <cstdint> <cstdio> <cstdlib> <filesystem> <functional> <map>
  <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <variant>
  <vector>)
set(hv_pch_qt_core <QObject> <QString> <QStringList> <QVariant>)
set(hv_pch_qt_widgets
  <QAction> <QApplication> <QCheckBox> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent>
  <QLabel> <QLineEdit> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton> <QVBoxLayout> <QWidget>)
set(hv_pch_gtest <gtest/gtest.h>)

include(${CMAKE_CURRENT_LIST_DIR}/Targets_Below.cmake)

# The libraries whose headers a target compiles against: its own direct
# links, and what each of them passes on to its users (not what it only
# links privately), followed through the build's own libraries.
function(_hv_visible_libraries target out)
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending "")
  endif()
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    if(lib MATCHES "^\\$<" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    if(TARGET ${lib})
      get_target_property(aliased ${lib} ALIASED_TARGET)
      if(aliased)
        list(APPEND pending ${aliased})
        continue()
      endif()
      get_target_property(imported ${lib} IMPORTED)
      if(NOT imported)
        get_target_property(passed ${lib} INTERFACE_LINK_LIBRARIES)
        if(passed)
          list(APPEND pending ${passed})
        endif()
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The target that compiles `headers` for the targets that see `libraries`
# (those of the lists above that decide the set), made on first use.
function(_hv_pch_owner headers libraries out)
  string(SHA1 key "${headers}")
  string(SUBSTRING "${key}" 0 10 key)
  set(owner hv_pch_${key})
  if(NOT TARGET ${owner})
    set(source "${CMAKE_BINARY_DIR}/pch/${owner}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Compiles only the precompiled header that its users reuse.\n")
    add_library(${owner} OBJECT "${source}")
    # Qt's targets are imported by the folders that use them; here, at the
    # top, they are looked up again.
    foreach(library IN LISTS libraries)
      if(library MATCHES "^Qt6::(.*)$" AND NOT TARGET ${library})
        find_package(Qt6 REQUIRED COMPONENTS ${CMAKE_MATCH_1})
      endif()
    endforeach()
    target_link_libraries(${owner} PRIVATE ${libraries})
    target_precompile_headers(${owner} PRIVATE ${headers})
  endif()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

function(hv_precompile_headers)
  _hv_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(opt_out ${target} HV_NO_PCH)
    if(opt_out)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(c_sources ${sources})
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    list(FILTER c_sources INCLUDE REGEX "\\.c$")
    list(LENGTH sources count)
    # Compiling the header costs about as much as a few sources parsing it
    # themselves: a target with only a handful of sources gains nothing
    # (measured: a small library's header took longer than all it saved).
    # The headers are C++ only.
    if(count LESS 8 OR c_sources)
      continue()
    endif()
    _hv_visible_libraries(${target} libraries)
    set(headers ${hv_pch_standard})
    set(owner_libraries "")
    if("Qt6::Widgets" IN_LIST libraries)
      list(APPEND headers ${hv_pch_qt_core} ${hv_pch_qt_widgets})
      list(APPEND owner_libraries Qt6::Widgets)
    elseif("Qt6::Core" IN_LIST libraries)
      list(APPEND headers ${hv_pch_qt_core})
      list(APPEND owner_libraries Qt6::Core)
    endif()
    if("GTest::gtest" IN_LIST libraries OR "GTest::gtest_main" IN_LIST libraries
        OR "GTest::GTest" IN_LIST libraries)
      list(APPEND headers ${hv_pch_gtest})
      list(APPEND owner_libraries GTest::gtest)
    endif()
    _hv_pch_owner("${headers}" "${owner_libraries}" owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()
