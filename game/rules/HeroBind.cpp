#include "game/rules/HeroBind.h"

#include "game/rules/BindRecord.h"
#include "game/rules/RuleLimits.h"

void HeroBind::Attach(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Align = BindRecord<ZEVDBRecordNumber>(prefix, "Align");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Race = BindRecord<ZEVDBRecordNumber>(prefix, "Race");
  Job = BindRecord<ZEVDBRecordNumber>(prefix, "Job");
  HP = BindRecord<ZEVDBRecordNumber>(prefix, "HP");
  MaxHP = BindRecord<ZEVDBRecordNumber>(prefix, "MaxHP");
  Level = BindRecord<ZEVDBRecordNumber>(prefix, "Level");
  Exp = BindRecord<ZEVDBRecordNumber>(prefix, "Exp");
  Age = BindRecord<ZEVDBRecordNumber>(prefix, "Age");
  RetireAge = BindRecord<ZEVDBRecordNumber>(prefix, "RetireAge");
  Gender = BindRecord<ZEVDBRecordNumber>(prefix, "Gender");
  Quest = BindRecord<ZEVDBRecordNumber>(prefix, "Quest");
  Charisma = BindRecord<ZEVDBRecordNumber>(prefix, "Charisma");
  Character = BindRecord<ZEVDBRecordNumber>(prefix, "Character");
  Nature = BindRecord<ZEVDBRecordNumberArray>(prefix, "Nature");
  Capability = BindRecord<ZEVDBRecordNumberArray>(prefix, "Capability");
  Skill = BindRecord<ZEVDBRecordNumberArray>(prefix, "Skill");
  Miracle = BindRecord<ZEVDBRecordNumberArray>(prefix, "Miracle");
}

void HeroBind::Detach() {
  ReleaseRecords({ID, Align, Name, Race, Job, HP, MaxHP, Level, Exp, Age, RetireAge, Gender, Quest, Charisma, Character,
                  Nature, Capability, Skill, Miracle});
}

void HeroBind::Create(const std::string& prefix) {
  CreateNumbers(prefix, {"ID", "Align"});
  CreateString(prefix, "Name");
  CreateNumbers(prefix, {"Race", "Job", "HP", "MaxHP", "Level", "Exp", "Age", "RetireAge", "Gender", "Quest",
                         "Charisma", "Character"});
  CreateNumberArrays(prefix, {"Nature", "Capability", "Skill", "Miracle"});
}

void HeroBind::Read(HeroData& hero) const {
  RequireSize(*Nature, HeroData::kNatureCount);
  RequireSize(*Capability, HeroData::kSkillCount);
  RequireSize(*Skill, HeroData::kSkillCount);
  RequireSize(*Miracle, HeroData::kMiracleCount);
  hero.Align = Align->value;
  hero.Name = *Name;
  hero.Race = RequireRange(*Race, 0, kRaceKinds - 1);
  hero.Job = RequireRange(*Job, 0, kJobKinds - 1);
  hero.HP = HP->value;
  hero.MaxHP = MaxHP->value;
  hero.Level = Level->value;
  hero.Exp = Exp->value;
  hero.Age = Age->value;
  hero.RetireAge = RetireAge->value;
  hero.Gender = Gender->value;
  hero.Quest = Quest->value;
  hero.Charisma = Charisma->value;
  hero.Character = RequireRange(*Character, 0, kNatureKinds - 1);
  hero.Nature = *Nature;
  hero.Capability = *Capability;
  hero.Skill = *Skill;
  hero.Miracle = *Miracle;
}

void HeroBind::Write(const HeroData& hero) {
  ID->value = static_cast<int32_t>(hero.ID);
  Align->value = hero.Align;
  Name->assign(hero.Name);
  Race->value = hero.Race;
  Job->value = hero.Job;
  HP->value = hero.HP;
  MaxHP->value = hero.MaxHP;
  Level->value = hero.Level;
  Exp->value = hero.Exp;
  Age->value = hero.Age;
  RetireAge->value = hero.RetireAge;
  Gender->value = hero.Gender;
  Quest->value = hero.Quest;
  Charisma->value = hero.Charisma;
  Character->value = hero.Character;
  Nature->assign(hero.Nature.begin(), hero.Nature.end());
  Capability->assign(hero.Capability.begin(), hero.Capability.end());
  Skill->assign(hero.Skill.begin(), hero.Skill.end());
  Miracle->assign(hero.Miracle.begin(), hero.Miracle.end());
}

void HeroBind::Save(const std::string& prefix, const HeroData& hero) { SaveBound<HeroBind>(prefix, hero); }
