# The build's own targets, folder by folder, for the settings given once
# all folders have declared theirs (precompiled headers, the compiler's
# false positives).
include_guard(GLOBAL)

# The targets of `dir` and of every folder below it.
function(_hv_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _hv_targets_below("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
