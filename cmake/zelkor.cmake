# Source discovery by convention, so that each subsystem folder only has to hold its files:
#   src/<subsystem>/*.cpp      -> zelkor_core (plain C++, no Qt)
#   src/<subsystem>/ui/*.cpp   -> zelkor_ui   (Qt Widgets)
#   tests/<subsystem>/*_test.cpp  -> one GoogleTest program per subsystem, linking zelkor_core only
#   tests/<subsystem>/tst_*.cpp   -> one QtTest program per file, run offscreen
set(ZELKOR_SUBSYSTEMS common shell basics assortative forces equilibria)

function(zelkor_core_sources out)
  set(files)
  foreach(sub IN LISTS ZELKOR_SUBSYSTEMS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${sub}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(zelkor_ui_sources out)
  set(files)
  foreach(sub IN LISTS ZELKOR_SUBSYSTEMS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${sub}/ui/*.cpp
                                      ${PROJECT_SOURCE_DIR}/src/${sub}/ui/*.h)
    list(APPEND files ${found})
  endforeach()
  list(FILTER files EXCLUDE REGEX "/shell/ui/main\\.cpp$")
  set(${out} ${files} PARENT_SCOPE)
endfunction()
