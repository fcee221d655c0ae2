#include "game/rules/GodBind.h"

#include "game/rules/BindRecord.h"

void GodBind::Attach(const std::string& prefix)
{
    ReliPt = BindRecord<ZEVDBRecordNumber>(prefix, "ReliPt");
    Level = BindRecord<ZEVDBRecordNumber>(prefix, "Level");
    PartyPt = BindRecord<ZEVDBRecordNumber>(prefix, "PartyPt");
}

void GodBind::Detach()
{
    ReleaseRecords({ ReliPt, Level, PartyPt });
}

void GodBind::Create(const std::string& prefix)
{
    ZEVDBMng& db = ZEVDBMng::GetInstance();
    for (const char* key : { "ReliPt", "Level", "PartyPt" })
        db.NewRecord<ZEVDBRecordNumber>(prefix + "." + key, 0u, 0);
}
