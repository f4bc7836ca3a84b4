// The production building: keys, the production counter, deliveries and the double-production
// effect.
#include "game/objects/buildings/cBuildingGenerator.h"

#include "core/fx/cSimplePyro.h"
#include "engine/config/iniApi.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
// Pays a resource into the level's store each game minute while the building stands, and keeps the
// store's production counter in step with its share. A delivery pays production times the bonus
// factor, while the counter follows the plain amount of the current upgrade level. The build,
// repair, upgrade and break steps reach the counter through AddRate, which records the same change
// in counted, so a later step can correct or take back exactly what was added. Loading reads the
// keys first; OnLevelLoaded then sets production for the stored level.
constexpr const char* kGeneratorBonusEffect = "Bonus2X";
constexpr float kGeneratorBonusFactor = 2.0f;
} // namespace

cBuildingGenerator::~cBuildingGenerator()
{
    if (bonusEffect)
        bonusEffect->Delete();
}

int cBuildingGenerator::GetResourceKind()
{
    return resourceKind;
}

void cBuildingGenerator::StartWorkAnimation() {}

int32_t cBuildingGenerator::LevelAmount(int level) const
{
    return level >= 0 && level <= 3 ? levelAmounts[level] : 0;
}

bool cBuildingGenerator::LoadFromIni(const char* file, const char* section)
{
    if (!cBuilding::LoadFromIni(file, section))
        return false;
    const Game::cResourcePair pair = gameReadResourceKey(file, section);
    resourceKind = pair.kind;
    production = pair.amount;
    levelAmounts.ReadIni(file, section);
    // The effect is owned here, so a repeated load must delete the old one before the pointer is
    // overwritten.
    if (bonusEffect)
        bonusEffect->Delete();
    bonusEffect = new FxManager::cSimplePyro(kGeneratorBonusEffect);
    return true;
}

void cBuildingGenerator::RegisterInLists(Game::cEventRegistry* registry)
{
    cBuilding::RegisterInLists(registry);
    if (!registry)
        return;
    for (const int type : {GameEvent::GameMinute, GameEvent::BonusFastGenOn,
                           GameEvent::BonusFastGenOver})
        registry->Subscribe(type, this);
}

void cBuildingGenerator::OnEvent(const Game::cEvent& event)
{
    cBuilding::OnEvent(event);
    switch (event.type) {
    case GameEvent::GameMinute:
        if (state == BuildingState::Built || state == BuildingState::Upgraded ||
            state == BuildingState::JustBuilt)
            DeliverProduction();
        break;
    case GameEvent::BonusFastGenOn:
        // The factor touches deliveries only; production and the store's counter keep the plain
        // amount, so ending the bonus needs nothing but a factor of 1.
        factor = kGeneratorBonusFactor;
        if (bonusEffect)
            bonusEffect->Start();
        break;
    case GameEvent::BonusFastGenOver:
        factor = 1.0f;
        if (bonusEffect)
            bonusEffect->Stop(false);
        break;
    default:
        break;
    }
}

void cBuildingGenerator::DeliverProduction()
{
    // With production 15 the delivery is 15, or 30 during the bonus. The event below is posted
    // even when there is no store to add to.
    const int32_t amount = static_cast<int32_t>(static_cast<float>(production) * factor);
    if (gResourceStore)
        gResourceStore->Add(resourceKind, amount, 1, gPoint{});
    gamePostEvent(GameEvent::ProductionDelivered, [this, amount](Game::cEvent& e) {
        e.x = static_cast<int32_t>(x);
        e.y = static_cast<int32_t>(y);
        e.resourceKind = resourceKind;
        e.amount = amount;
    });
}

void cBuildingGenerator::AddRate(int32_t amount)
{
    // Leaving before either number changes keeps counted equal to what the store really holds for
    // this building.
    if (!gResourceStore)
        return;
    gResourceStore->production[resourceKind] += amount;
    counted += amount;
    gamePostEvent(GameEvent::ProductionChanged, [this](Game::cEvent& e) {
        e.resourceKind = resourceKind;
        e.amount = 0;
    });
}

void cBuildingGenerator::CountStanding()
{
    // Adds only the gap: with a level amount of 15 and counted 0 it adds 15, and a second call
    // finds no gap and posts no event.
    const int32_t amount = LevelAmount(upgradeLevel);
    if (amount != counted)
        AddRate(amount - counted);
}

void cBuildingGenerator::OnLevelLoaded()
{
    cBuilding::OnLevelLoaded();
    // LoadFromIni left the amount of the resource pair here, whatever the stored level. With level
    // amounts 10, 15 and 20, a building stored at level 2 gets 20 from this line.
    production = LevelAmount(upgradeLevel);
    if (state == BuildingState::Built)
        StartWorkAnimation();
}

void cBuildingGenerator::OnBuilt(bool flag)
{
    CountStanding();
    cBuilding::OnBuilt(flag);
    StartWorkAnimation();
}

void cBuildingGenerator::OnRepaired()
{
    CountStanding();
    cBuilding::OnRepaired();
    StartWorkAnimation();
}

void cBuildingGenerator::OnBroken(bool flag)
{
    cBuilding::OnBroken(flag);
    // Takes back what was recorded, not the level's amount: with counted 15 the store loses 15 and
    // counted returns to 0. A second break then changes nothing, and a repair adds the full amount
    // again.
    if (counted != 0)
        AddRate(-counted);
}

void cBuildingGenerator::OnUpgraded(bool silent)
{
    // At load the stored levels are replayed before the generator's keys are read:
    // OperationKind::Upgrade and no amounts, so the counter stays as it is.
    production = LevelAmount(upgradeLevel + 1);
    // Must run before the building's step, which raises upgradeLevel. Going from level 0 to 1 with
    // amounts 10 and 15 adds 5; after the step the same expression would compare levels 1 and 2.
    AddRate(LevelAmount(upgradeLevel + 1) - LevelAmount(upgradeLevel));
    cBuilding::OnUpgraded(silent);
    StartWorkAnimation();
}

void cBuildingGenerator::OnBuildFinished(bool flag)
{
    cBuilding::OnBuildFinished(flag);
    StartWorkAnimation();
}

bool cBuildingGenerator::GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                                          Game::cResources* nextGain)
{
    if (state == BuildingState::Broken || state == BuildingState::NotBuilt)
        return cBuilding::GetOperationCost(gain, spend, nextGain);
    // While building, upgrading, repairing or in joy there is nothing to price, so the outputs
    // stay as the caller passed them.
    if (state != BuildingState::Built)
        return true;
    if (gain)
        (*gain)[resourceKind] = production;
    if (upgradeLevel >= upgradeLevelMax)
        return true;
    const bool payable = GetMissingResources(UpgradeKind(), spend, true);
    const int next = upgradeLevel + 1;
    // Filled even when the upgrade cannot be paid, so the player can still compare: at level 1
    // with amounts 10, 15 and 20, gain is 15 and nextGain 20.
    if (nextGain && next <= upgradeLevelMax && next <= kBuildingMaxUpgrades)
        (*nextGain)[resourceKind] = LevelAmount(next);
    return payable;
}

bool cBuildingGenerator::Update(int dt)
{
    // Outside state 0 the effect is neither advanced nor drawn, so it resumes from where it stood.
    if (state == BuildingState::Built && bonusEffect)
        bonusEffect->Update(static_cast<float>(dt));
    return cBuilding::Update(dt);
}

void cBuildingGenerator::DrawBonusEffect(const sDrawContext& context)
{
    if (state != BuildingState::Built || !bonusEffect)
        return;
    const gPoint point = ScreenPoint(context);
    // The screen point depends on the view offset of this draw, so the effect is moved again
    // before each rendering.
    bonusEffect->MoveToPixel(point.x, point.y);
    bonusEffect->Render();
}

void cBuildingGenerator::Draw(const sDrawContext* context)
{
    cBuilding::Draw(context);
    if (mapContextUsable(context))
        DrawBonusEffect(*context);
}

} // namespace Map
