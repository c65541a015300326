# Precompiled headers for every C++ target of the build, chosen by what the
# target can see: the standard library for all, the Qt headers the windows
# include most for targets that reach Qt Widgets, QtTest's for those that
# reach Qt Test, and GoogleTest's for test programs.  Most of a window's or
# test's compile is spent parsing these same headers again, file after file.
#
# It runs once, after every folder has declared its targets, so a folder's
# CMakeLists.txt says nothing about it; a target sets HV_NO_PCH to opt out.

set(hv_pch_standard
  <algorithm> <array> <chrono> <cstdint> <cstdio> <cstdlib> <filesystem> <functional> <map>
  <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <variant>
  <vector>)
set(hv_pch_qt_core <QObject> <QString> <QStringList> <QVariant>)
set(hv_pch_qt_widgets
  <QAction> <QApplication> <QCheckBox> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent>
  <QLabel> <QLineEdit> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton> <QVBoxLayout> <QWidget>)
set(hv_pch_qt_test <QSignalSpy> <QTest>)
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
    if("Qt6::Widgets" IN_LIST libraries)
      list(APPEND headers ${hv_pch_qt_core} ${hv_pch_qt_widgets})
    elseif("Qt6::Core" IN_LIST libraries)
      list(APPEND headers ${hv_pch_qt_core})
    endif()
    if("Qt6::Test" IN_LIST libraries)
      list(APPEND headers ${hv_pch_qt_test})
    endif()
    if("GTest::gtest" IN_LIST libraries OR "GTest::gtest_main" IN_LIST libraries
        OR "GTest::GTest" IN_LIST libraries)
      list(APPEND headers ${hv_pch_gtest})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()
