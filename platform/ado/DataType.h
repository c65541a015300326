// ADO's enumerations and the error numbers the system uses: parameter and
// field types, command types, states, and the numbers callers test.
#pragma once

namespace ado {

enum DataTypeEnum : int {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adVariant = 12,
    adBigInt = 20,
    adChar = 129,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
};

enum CommandTypeEnum : int {
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
    adCmdUnknown = 8,
};

enum ObjectStateEnum : int {
    adStateClosed = 0,
    adStateOpen = 1,
};

enum CursorLocationEnum : int {
    adUseServer = 2,
    adUseClient = 3,
};

enum ParameterDirectionEnum : int {
    adParamInput = 1,
};

// AbsolutePosition away from a row.
enum PositionEnum : long {
    adPosUnknown = -1,
    adPosBOF = -2,
    adPosEOF = -3,
};

// Provider numbers (HRESULTs as VB sees them).
inline constexpr long adErrUniqueKey = -2147217900;         // 0x80040E14 unique key refused
inline constexpr long adErrUnspecified = -2147467259;       // 0x80004005 busy, locked, file and engine failures
inline constexpr long adErrNoSuchObject = -2147217865;      // 0x80040E37 missing table, column or stored query
inline constexpr long adErrStatementFailed = -2147217887;   // 0x80040E21 syntax and every other statement failure
inline constexpr long adErrMissingParameter = -2147217904;  // 0x80040E10 markers and parameters do not match
inline constexpr long adErrNoCommandText = -2147217908;     // 0x80040E0C no command text
inline constexpr long adErrNoTransaction = -2147168242;     // 0x8004D00E commit/rollback with none begun
inline constexpr long adErrCantConvertValue = -2147217913;  // 0x80040E07 a value the engine cannot store as given

// ADO's own numbers.
inline constexpr long adErrNoCurrentRecord = 3021;
inline constexpr long adErrItemNotFound = 3265;
inline constexpr long adErrDataConversion = 3421;
inline constexpr long adErrObjectClosed = 3704;
inline constexpr long adErrObjectOpen = 3705;
inline constexpr long adErrInvalidConnection = 3709;

}  // namespace ado
