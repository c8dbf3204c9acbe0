// The readers of the five enemy tuning files ("Resource\Data\Objects\Enemies\*.hko", and in the
// For The Living mode their copies in the "For The Living" folder beside them). Each reads its
// kind's fields in file order through the common tuning-file reader, storing each value as it
// goes, so a file that stops early keeps the later values as they were.
#pragma once

#include "gameplay/enemies/Enemy.h"
#include "gameplay/world/TuningFile.h"

#include <string>

// The path of an enemy tuning file in that mode.
std::string EnemyDataPath(const char* fileName, GameMode mode);

void ReadZombieData(CTuningFile& file, EnemyClassData& data);
void ReadGhoulData(CTuningFile& file, EnemyClassData& data);
void ReadSkeletonData(CTuningFile& file, EnemyClassData& data);
void ReadAbominationData(CTuningFile& file, EnemyClassData& data);
void ReadNecromancerData(CTuningFile& file, EnemyClassData& data);
