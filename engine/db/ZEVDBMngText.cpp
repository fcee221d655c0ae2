// The text writer of ZEVDBMng: record trees as definition text.
#include <string>
#include <vector>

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
  ZEV_THROW(kExcMalformed, "テキストに書き出せないデータレコード(name=%s)", record.FullName().c_str());
}

void CheckText(const ZEVDBRecord& record, const std::string& text) {
  if (!ZEVDBTextReadsBack(text)) RefuseRecord(record);
}

// "KEYWORD\tname[count] = {" and the element line up to its line end.
template <class Array, class Element>
void WriteArray(std::string& out, const char* keyword, const Array& array, const std::string& name, uint32_t depth,
                Element writeElement) {
  Indent(out, depth);
  out += std::string(keyword) + "\t" + name + "[" + std::to_string(array.size()) + "] = {";
  out += kLineEnd;
  Indent(out, depth + 1);
  for (const auto& element : array) writeElement(element);
  out += kLineEnd;
  Indent(out, depth);
  out += "};";
  out += kLineEnd;
}

void OpenStruct(std::string& out, const std::string& name, uint32_t depth) {
  Indent(out, depth);
  out += "STRUCT\t" + name + " = {";
  out += kLineEnd;
}

void CloseStruct(std::string& out, uint32_t depth) {
  Indent(out, depth);
  out += "};";
  out += kLineEnd;
}

// The statement of a record that is no directory, under the given name.
void WriteValue(std::string& out, const ZEVDBRecord& record, const std::string& name, uint32_t depth) {
  switch (record.kind) {
    case ZEV_DBREC_NUMBER:
      Indent(out, depth);
      out += "NUMBER\t" + name + " = " + std::to_string(static_cast<const ZEVDBRecordNumber&>(record).value) + ";";
      out += kLineEnd;
      return;
    case ZEV_DBREC_STRING: {
      const auto& text = static_cast<const ZEVDBRecordString&>(record);
      CheckText(record, text);
      Indent(out, depth);
      out += "STRING\t" + name + " = \"" + text + "\";";
      out += kLineEnd;
      return;
    }
    case ZEV_DBREC_NUMBERARRAY: {
      const auto& array = static_cast<const ZEVDBRecordNumberArray&>(record);
      // The grammar needs one element at least.
      if (array.empty()) RefuseRecord(record);
      WriteArray(out, "NUMBERARRAY", array, name, depth, [&out](int32_t value) {
        out += std::to_string(value);
        out += ", ";
      });
      return;
    }
    case ZEV_DBREC_STRINGARRAY: {
      const auto& array = static_cast<const ZEVDBRecordStringArray&>(record);
      if (array.empty()) RefuseRecord(record);
      for (const std::string& text : array) CheckText(record, text);
      WriteArray(out, "STRINGARRAY", array, name, depth,
                 [&out](const std::string& text) { out += "\"" + text + "\", "; });
      return;
    }
    default:
      ZEV_THROW(kExcMalformed, "異常なレコード種別(type=%d)", static_cast<int>(record.kind));
  }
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

// Writes the tree with a stack of its own, so no depth of it reaches the
// program's stack. A record whose own name cannot stand as a statement's
// name (a keyword, or "const" for a value, which a dotted name in the text
// can give) is written from the level of its directory's statement under
// the dotted name: its directory's statement closes before it and opens
// again, with the same name, for the children after it.
void ZEVDBMng::WriteTextRecord(std::string& out, const ZEVDBRecord& record, uint32_t depth) {
  const std::string shortName(record.ShortName());
  if (!ZEVDBNameReadsBack(shortName, record.kind)) RefuseRecord(record);
  if (record.kind != ZEV_DBREC_DIRECTORY) {
    WriteValue(out, record, shortName, depth);
    return;
  }
  // An open STRUCT: its directory, the next child, its written name and
  // depth, and whether its statement is open now.
  struct Frame {
    const ZEVDBRecordDirectory* directory;
    size_t next;
    std::string name;
    uint32_t depth;
    bool open;
  };
  std::vector<Frame> frames;
  const auto enter = [&](const ZEVDBRecord& directory, std::string name, uint32_t at) {
    OpenStruct(out, name, at);
    frames.push_back({static_cast<const ZEVDBRecordDirectory*>(&directory), 0, std::move(name), at, true});
  };
  enter(record, shortName, depth);
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.next == frame.directory->size()) {
      if (frame.open) CloseStruct(out, frame.depth);
      frames.pop_back();
      continue;
    }
    const ZEVDBRecord& child = ChildRecord((*frame.directory)[frame.next++]);
    std::string name(child.ShortName());
    uint32_t at = frame.depth + 1;
    if (ZEVDBNameReadsBack(name, child.kind)) {
      if (!frame.open) OpenStruct(out, frame.name, frame.depth);
      frame.open = true;
    } else {
      name = frame.name + "." + name;
      if (!ZEVDBNameReadsBack(name, child.kind)) RefuseRecord(child);
      if (frame.open) CloseStruct(out, frame.depth);
      frame.open = false;
      at = frame.depth;
    }
    if (child.kind == ZEV_DBREC_DIRECTORY)
      enter(child, std::move(name), at);
    else
      WriteValue(out, child, name, at);
  }
}
