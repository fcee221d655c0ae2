/*
 * Checks how report records are numbered and stored. A ReportFile holds one record under
 * construction, and Commit hands it to the Report, which gives it the next ID from 1 and keeps it
 * in commit order. Dropped records use up no ID, Clear starts the numbering again, and a full pool
 * refuses the commit but leaves the record with its ReportFile.
 */
#include <gtest/gtest.h>

#include "engine/core/ZEVException.h"
#include "game/rules/Report.h"
#include "game/rules/ReportFile.h"
#include "tests/support/ScopedEngine.h"

namespace {

class ReportTest : public ::testing::Test {
 protected:
  ScopedEngine engine;  // in a folder of its own
};

TEST_F(ReportTest, CommitNumbersRecordsInOrder) {
  Report report;
  {
    ReportFile<Report::TItemFind> find;
    find->AreaIds = {3, 5};
    EXPECT_EQ(find->ID, 0u);
    EXPECT_EQ(find->Type, Report::ItemFind);
    find.Commit(report);
    EXPECT_FALSE(find.Pending());
  }
  {
    ReportFile<Report::TMonsterMake> unused;  // never committed: no ID used
    unused->AreaIds = {1};
  }
  ReportFile<Report::TBtlParty> battle;
  battle->Side(2).PartyId = 40001;
  battle->Rounds.push_back({1, 2, {}});
  battle.Commit(report);

  ASSERT_EQ(report.Records().size(), 2u);
  EXPECT_EQ(report.Records()[0]->ID, 1u);
  EXPECT_EQ(report.Records()[1]->ID, 2u);
  const auto& party = static_cast<const Report::TBtlParty&>(*report.Records()[1]);
  EXPECT_EQ(party.Type, Report::BtlParty);
  // Side(2) above and Sides[1] here are the same entry: sides count from 1, the array from 0.
  EXPECT_EQ(party.Sides[1].PartyId, 40001);
  EXPECT_EQ(party.Rounds[0].InitiativeSide, 2);
}

TEST_F(ReportTest, ClearStartsNumberingAgain) {
  Report report;
  for (int i = 0; i < 3; ++i) ReportFile<Report::THeroRetire>().Commit(report);
  report.Clear();
  EXPECT_TRUE(report.Records().empty());
  ReportFile<Report::TAppellation> next;
  next.Commit(report);
  EXPECT_EQ(report.Records()[0]->ID, 1u);
}

TEST_F(ReportTest, FullPoolLeavesRecordPending) {
  Report report;
  for (int i = 0; i < 4096; ++i) ReportFile<Report::TItemInvoke>().Commit(report);
  ReportFile<Report::TQuestMission> late;
  try {
    late.Commit(report);
    FAIL() << "commit beyond 4096 records";
  } catch (const ZEVException& e) {
    EXPECT_EQ(e.code, kExcIdPoolEmpty);
  }
  EXPECT_TRUE(late.Pending());
  EXPECT_EQ(report.Records().size(), 4096u);
}

TEST_F(ReportTest, MiracleKey) {
  EXPECT_EQ(Report::TMiracle::Key(3, 17), (3 << 16) + 17);
  // -1 fills the low 16 bits without borrowing from the high half: 0x1FFFF, where plain addition
  // would give 0xFFFF.
  EXPECT_EQ(Report::TMiracle::Key(1, -1), (1 << 16) ^ 0xFFFF);
}

}  // namespace
