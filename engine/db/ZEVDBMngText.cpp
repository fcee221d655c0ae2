// The text writer of ZEVDBMng: record trees as definition text.
#include <string>

#include "engine/core/ZEVException.h"
#include "engine/db/WriteFileReplacing.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "engine/db/ZEVDBTextCheck.h"

namespace {

// The written files keep the CR LF line ends of the original text mode.
constexpr const char* kLineEnd = "\r\n";

void Indent(std::string& out, uint32_t depth) { out.append(depth, '\t'); }

[[noreturn]] void RefuseRecord(const ZEVDBRecord& record) {
  ZEV_THROW(kExcMalformed, "テキストに書き出せないデータレコード(name=%s)", record.name.c_str());
}

void CheckText(const ZEVDBRecord& record, const std::string& text) {
  if (!ZEVDBTextReadsBack(text)) RefuseRecord(record);
}

// "KEYWORD\tname[count] = {" and the element line up to its line end.
template <class Array, class Element>
void WriteArray(std::string& out, const char* keyword, const Array& array, const std::string& shortName, uint32_t depth,
                Element writeElement) {
  Indent(out, depth);
  out += std::string(keyword) + "\t" + shortName + "[" + std::to_string(array.size()) + "] = {";
  out += kLineEnd;
  Indent(out, depth + 1);
  for (const auto& element : array) writeElement(element);
  out += kLineEnd;
  Indent(out, depth);
  out += "};";
  out += kLineEnd;
}

}  // namespace

void ZEVDBMng::DumpText(const std::string& file, const std::string& recordName) {
  WriteFileReplacing(file, DumpTextString(recordName));
}

std::string ZEVDBMng::DumpTextString(const std::string& recordName) {
  std::string out;
  WriteTextRecord(out, *FindRecord(recordName, ZEV_DBREC_ANY, true), 0);
  return out;
}

void ZEVDBMng::WriteTextRecord(std::string& out, const ZEVDBRecord& record, uint32_t depth) {
  const std::string shortName = record.ShortName();
  if (!ZEVDBNameReadsBack(shortName, record.kind)) RefuseRecord(record);
  switch (record.kind) {
    case ZEV_DBREC_NUMBER:
      Indent(out, depth);
      out += "NUMBER\t" + shortName + " = " + std::to_string(static_cast<const ZEVDBRecordNumber&>(record).value) + ";";
      out += kLineEnd;
      return;
    case ZEV_DBREC_STRING: {
      const auto& text = static_cast<const ZEVDBRecordString&>(record);
      CheckText(record, text);
      Indent(out, depth);
      out += "STRING\t" + shortName + " = \"" + text + "\";";
      out += kLineEnd;
      return;
    }
    case ZEV_DBREC_NUMBERARRAY: {
      const auto& array = static_cast<const ZEVDBRecordNumberArray&>(record);
      // The grammar needs one element at least.
      if (array.empty()) RefuseRecord(record);
      WriteArray(out, "NUMBERARRAY", array, shortName, depth, [&out](int32_t value) {
        out += std::to_string(value);
        out += ", ";
      });
      return;
    }
    case ZEV_DBREC_STRINGARRAY: {
      const auto& array = static_cast<const ZEVDBRecordStringArray&>(record);
      if (array.empty()) RefuseRecord(record);
      for (const std::string& text : array) CheckText(record, text);
      WriteArray(out, "STRINGARRAY", array, shortName, depth,
                 [&out](const std::string& text) { out += "\"" + text + "\", "; });
      return;
    }
    case ZEV_DBREC_DIRECTORY: {
      Indent(out, depth);
      out += "STRUCT\t" + shortName + " = {";
      out += kLineEnd;
      for (uint32_t child : static_cast<const ZEVDBRecordDirectory&>(record))
        WriteTextRecord(out, ChildRecord(child), depth + 1);
      Indent(out, depth);
      out += "};";
      out += kLineEnd;
      return;
    }
    default:
      ZEV_THROW(kExcMalformed, "異常なレコード種別(type=%d)", static_cast<int>(record.kind));
  }
}
