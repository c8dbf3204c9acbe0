// Stand-ins for the spawn-script and wave operations of the level so the world builds and runs on
// its own: no script is read and no wave spawns. The spawn-script and wave files replace this file.
#include "gameplay/level/Level.h"

void CLevel::LoadSpawnScript(std::string) {}
void CLevel::WriteCustomSpawnScript(int) {}
void CLevel::UpdateWaves() {}
void CLevel::UpdateEndless() {}
int CLevel::ChooseEnemyKind() { return 0; }
void CLevel::RecordSpawnStat(int) {}
void CLevel::ComputeWaveChances() {}
