#pragma once
#include <cstdint>

// The codes a ZEVException carries, one per kind of failure, so that a raise
// site and a caller that tells failures apart name the same kind.
enum ExceptionCode : int32_t {
  // Creating a system or device object failed, or a counter passed its limit.
  kExcCreateFailed = -1,
  // An ID pool has no free ID left.
  kExcIdPoolEmpty = -2,
  // An ID, record number or record name is invalid or names no record, or the
  // record is of the wrong kind or locked.
  kExcInvalidRecord = -3,
  // Opening or reading a file failed.
  kExcFileFailed = -4,
  // A data base text breaks the definition language.
  kExcSyntax = -5,
  // Data is malformed: a file header, a type name, a script command, too few
  // vertices.
  kExcMalformed = -6,
  // An operation on a device, media, buffer or window object failed.
  kExcDeviceFailed = -7,
};
