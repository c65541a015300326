# GCC 12 reports out-of-bounds and overlapping copies inside libstdc++'s
# std::string once a chain of concatenations is inlined into a function of
# ours: -Warray-bounds, -Wstringop-overflow, -Wstringop-overread or
# -Wrestrict on the memcpy of char_traits::copy, under the move
# constructor's copy of the short-string buffer, operator+ or _M_replace.
# They are that compiler's known false positives (GCC bugs 105329, 105651,
# 106199) on copies whose bounds are right.
#
# The warnings point into the standard headers.  A #pragma GCC diagnostic
# around their include cannot silence them: every file reads those headers
# from the precompiled header, and GCC 12 drops diagnostic pragmas from a
# precompiled header (GCC bug 64117).  So exactly these warnings are turned
# off for exactly the files in which this compiler raises them, and for GCC
# 12 and older only (a later compiler that still raises one shows it, to be
# looked at again); every other warning stays on in those files, and these
# stay on everywhere else.  A file goes into the list only when GCC 12 warns
# there inside the standard headers, never for a warning in our own lines.

# Where GCC 12 raises them.  The same copy on the same line comes out under
# any of the four names, by optimisation level, by whether the standard
# headers come from the precompiled header and even by the build folder's
# path (which the precompiled header holds), so a file listed here has all
# four turned off.
set(hv_gcc12_string_copy_sources
  bench/lookup_lists_bench.cpp
  billing/colChargeCodes.cpp
  billing/mdHVBilling.cpp
  billing/modGen.cpp
  billing/tests/clsDataServices_test.cpp
  billing/tests/clsRegistry_test.cpp
  client/configuration/frmExpenseMaintenance_Edit.cpp
  client/configuration/lists/colLookupItems.cpp
  client/configuration/lists/tests/colLookupLists_test.cpp
  client/configuration/tests/frmCostSetup_test.cpp
  client/expenses/tests/Submission_test.cpp
  client/instantreports/clsQuickReport_Data.cpp
  client/instantreports/colQRFields.cpp
  client/instantreports/frmQuickReports.cpp
  client/instantreports/frmQuickReports_Fields.cpp
  client/instantreports/frmQuickReports_Summary.cpp
  client/instantreports/tests/Create_Data_test.cpp
  client/maintenance/frmPhaseMaintenance.cpp
  client/maintenance/frmTaskMaintenance.cpp
  client/reports/Export_Query.cpp
  client/reports/Report_Query.cpp
  client/reports/frmExport_Run.cpp
  client/reports/frmTimesheetPrint.cpp
  client/resources/frmPermissionsUserData.cpp
  client/resources/frmResourceMaintenance.cpp
  client/resources/frmResourceMaintenance_Defaults.cpp
  client/resources/frmResourceMaintenance_Signoffs.cpp
  client/resources/frmUserMaintenance.cpp
  client/shell/audit/frmAuditMaint.cpp
  client/shell/audit/tests/frmAuditArchive_test.cpp
  client/shell/audit/tests/frmAuditMaint_test.cpp
  client/shell/audit/tests/frmAuditTrail_test.cpp
  client/shell/frmLogin.cpp
  client/shell/modGeneral_Text.cpp
  client/signoff/tests/Release_Pictures_test.cpp
  client/signoff/tests/frmApproveExpenses_test.cpp
  client/signoff/tests/frmApproveTimesheets_test.cpp
  client/signoff/tests/frmUnlockTimesheet_test.cpp
  client/timesheet/frmTimesheet_Checks.cpp
  platform/ado/Dialect.cpp
  platform/ado/JetSql.cpp
  platform/mail/Mime_Text.cpp
  platform/mail/Recipients.cpp
  platform/registry/tests/Registry_Tests.cpp
  platform/reports/tests/Report_test.cpp
  platform/sys/Staged_File.cpp
  platform/vb/Format.cpp
  platform/vb/Locale.cpp
  services/core/General.cpp
  services/core/SystemManager_SystemKeys.cpp
  services/expenses/tests/Queries_Test.cpp
  services/masterdata/RVServices_Permitted.cpp
  services/masterdata/tests/Case_Blind_Keys_Test.cpp
  services/masterdata/tests/Records_Test.cpp
  services/masterdata/tests/Task_Complete_Test.cpp
  services/timesheets/tests/Weeks_Test.cpp
  tagtools/TagTools.cpp
  tools/launcher/modDBUpdates_Keys.cpp
  tools/launcher/modInstaller_Files.cpp
)

include(${CMAKE_CURRENT_LIST_DIR}/Targets_Below.cmake)

# Gives `options` to each listed source in every target that compiles it:
# a source's properties belong to the folder that declares its target,
# which is not always the source's own.
function(_hv_quiet_sources options)
  set(wanted "")
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/${file}")
      message(FATAL_ERROR "Compiler_False_Positives.cmake: no source ${file}")
    endif()
    list(APPEND wanted "${CMAKE_SOURCE_DIR}/${file}")
  endforeach()
  _hv_targets_below("${CMAKE_SOURCE_DIR}" targets)
  set(done "")
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${folder}")
      if(NOT path IN_LIST wanted OR "${folder}|${path}" IN_LIST done)
        continue()
      endif()
      list(APPEND done "${folder}|${path}")
      set_property(SOURCE "${path}" TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${options})
    endforeach()
  endforeach()
endfunction()

function(hv_quiet_compiler_false_positives)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    return()
  endif()
  _hv_quiet_sources("-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread;-Wno-restrict" ${hv_gcc12_string_copy_sources})
endfunction()
