// ADO's DataTypeEnum, the numbers the system uses for parameters and fields.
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
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
};

enum CommandTypeEnum : int {
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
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

// ADO's error numbers that callers test.
inline constexpr long adErrUniqueKey = -2147217900;   // 0x80040E14
inline constexpr long adErrUnspecified = -2147467259; // 0x80004005
inline constexpr long adErrItemNotFound = 3265;
inline constexpr long adErrObjectClosed = 3704;

}  // namespace ado
