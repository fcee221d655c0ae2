/*
 * Moves one hero between a HeroData and its records. Save handles a new prefix, while Read and
 * Write work on handles that Attach has already set. Reading checks the lengths and index values
 * it depends on; writing stores the hero as it stands. The key order is repeated in Attach, Detach
 * and Create, so a new field has to be added to all three as well as to Read and Write.
 */
#include "game/rules/HeroBind.h"

#include "game/rules/BindRecord.h"
#include "game/rules/RuleLimits.h"

void HeroBind::Attach(const std::string& prefix) {
  AttachHandle(ID, prefix, "ID");
  AttachHandle(Align, prefix, "Align");
  AttachHandle(Name, prefix, "Name");
  AttachHandle(Race, prefix, "Race");
  AttachHandle(Job, prefix, "Job");
  AttachHandle(HP, prefix, "HP");
  AttachHandle(MaxHP, prefix, "MaxHP");
  AttachHandle(Level, prefix, "Level");
  AttachHandle(Exp, prefix, "Exp");
  AttachHandle(Age, prefix, "Age");
  AttachHandle(RetireAge, prefix, "RetireAge");
  AttachHandle(Gender, prefix, "Gender");
  AttachHandle(Quest, prefix, "Quest");
  AttachHandle(Charisma, prefix, "Charisma");
  AttachHandle(Character, prefix, "Character");
  AttachHandle(Nature, prefix, "Nature");
  AttachHandle(Capability, prefix, "Capability");
  AttachHandle(Skill, prefix, "Skill");
  AttachHandle(Miracle, prefix, "Miracle");
}

void HeroBind::Detach() {
  ReleaseInOrder(ID, Align, Name, Race, Job, HP, MaxHP, Level, Exp, Age, RetireAge, Gender, Quest, Charisma, Character,
                 Nature, Capability, Skill, Miracle);
}

void HeroBind::Create(const std::string& prefix) {
  // Name is a string record between numbers, so the numbers are registered in two calls to keep
  // the key order.
  CreateNumbers(prefix, {"ID", "Align"});
  CreateString(prefix, "Name");
  CreateNumbers(prefix, {"Race", "Job", "HP", "MaxHP", "Level", "Exp", "Age", "RetireAge", "Gender", "Quest",
                         "Charisma", "Character"});
  CreateNumberArrays(prefix, {"Nature", "Capability", "Skill", "Miracle"});
}

void HeroBind::Read(HeroData& hero) const {
  // All four lengths are checked before the hero is touched, so a wrong length leaves it
  // unchanged.
  RequireSize(*Nature, HeroData::kNatureCount);
  RequireSize(*Capability, HeroData::kSkillCount);
  RequireSize(*Skill, HeroData::kSkillCount);
  RequireSize(*Miracle, HeroData::kMiracleCount);
  // The ID is left to the caller. From here on a failed range check leaves the hero partly
  // overwritten.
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
  // Shares its bound with the length of Nature, so an accepted value is also a valid index into
  // those flags.
  hero.Character = RequireRange(*Character, 0, kNatureKinds - 1);
  hero.Nature = *Nature;
  hero.Capability = *Capability;
  hero.Skill = *Skill;
  hero.Miracle = *Miracle;
}

void HeroBind::Write(const HeroData& hero) {
  // The unsigned ID keeps its bits in the signed record: one above 0x7FFFFFFF is stored as a
  // negative number.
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
  // The arrays are stored at whatever length the hero has; a wrong length is only caught by the
  // next Read.
  Nature->assign(hero.Nature.begin(), hero.Nature.end());
  Capability->assign(hero.Capability.begin(), hero.Capability.end());
  Skill->assign(hero.Skill.begin(), hero.Skill.end());
  Miracle->assign(hero.Miracle.begin(), hero.Miracle.end());
}

void HeroBind::Save(const std::string& prefix, const HeroData& hero) { SaveBound<HeroBind>(prefix, hero); }
