/*
 * Numbers report records as they are committed and keeps them until cleared.
 */
#include "game/rules/Report.h"

Report::~Report() = default;

void Report::Commit(std::unique_ptr<TBase>& record) {
  // Growing first lets a failed allocation throw before an ID is drawn.
  records.reserve(records.size() + 1);
  record->ID = ids.Get();
  records.push_back(std::move(record));
}

void Report::Clear() {
  records.clear();
  ids.Init(1, 4096);
}
