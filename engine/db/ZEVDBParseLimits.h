#pragma once
// Limits of the restricted parse used for files that come from outside the
// program's own data (a peer's plan or scenario): such a file may hold one
// STRUCT of an expected name and nothing else, and no INCLUDE, DEFINE or ENUM.
// A file at every limit costs a small multiple of its size.
#include <cstddef>
#include <string>

struct ZEVDBParseLimits {
  std::string topName;              // the one top-level STRUCT the file must hold
  size_t maxFileBytes = 16u << 20;  // bytes read from the file at most
  size_t maxLineBytes = 64u << 10;  // bytes of one line at most
  size_t maxRecords = 200000;       // records and directories registered at most
  size_t maxArrayElements = 65536;  // elements of one array record at most
  size_t maxDepth = 16;             // levels of statements and records below the prefix at most
};
