// Operation kinds and their keys, a subject's operation table and the staged cost.
#include "game/map/cOperation.h"

#include "core/util/valueLimits.h"
#include "engine/base/gFixedString.h"
#include "engine/config/iniApi.h"

namespace {

// Maps operation kinds to configuration keys and loads times and costs through them. One key
// string serves twice: alone it names a kind's time, and with a resource suffix it names that
// kind's cost. Kinds index the key, time and cost arrays directly, so the accessors check the
// range first and the key order must follow the enum.
const char* const kOperationKeys[OperationKind::Count] = {
    "none",
    "Person_Get_Resource_Time",
    "Person_Repair_Time",
    "Person_PutOutFire_Time",
    "Person_Uprade_Time",
    "Person_Uprade2_Time",
    "Person_Build_Time",
    "Person_Warm_Time",
};

bool operationKindValid(int kind)
{
    return kind >= 0 && kind < OperationKind::Count;
}

} // namespace

const char* gameOperationKey(int kind)
{
    return operationKindValid(kind) ? kOperationKeys[kind] : "";
}

namespace Game {

cOperationTable::cOperationTable()
{
    for (int32_t& time : times)
        time = 5000;
}

int32_t cOperationTable::Time(int kind) const
{
    return operationKindValid(kind) ? times[kind] : 0;
}

const cResources& cOperationTable::Cost(int kind) const
{
    // Static, because the returned reference has to outlive the call.
    static const cResources kNoCost;
    return operationKindValid(kind) ? costs[kind] : kNoCost;
}

int32_t cOperationTable::ScaledTime(int kind) const
{
    // The factor is a divisor: a time of 5000 gives 2500 at factor 2.0 and 3333 at 1.5.
    return static_cast<int32_t>(static_cast<float>(Time(kind)) / speedFactor);
}

void cOperationTable::ReadIni(const char* file, const char* section)
{
    for (int kind = 0; kind < OperationKind::Count; ++kind)
        times[kind] = Core::LimitTime(iniGetInt(file, section, kOperationKeys[kind], 0), 0);
    // Kind 0 has no cost keys, so its cost keeps its constructed value.
    for (int kind = 1; kind < OperationKind::Count; ++kind) {
        for (int resource = ResourceKind::Food; resource <= ResourceKind::Gold; ++resource) {
            gFixedString<64> key;
            key.Format("%s_%s", kOperationKeys[kind], gameResourceName(resource));
            costs[kind][resource] = Core::LimitSignedCount(iniGetInt(file, section, key, 0));
        }
    }
}

void cStagedCost::ReadIni(const char* file, const char* section)
{
    gameReadResourcePairs(file, section, pairs);
    for (int i = 0; i < 4; ++i) {
        gFixedString<16> key;
        key.Format("time%d", i);
        times[i] = Core::LimitTime(iniGetInt(file, section, key, 0), 0);
    }
}

} // namespace Game
