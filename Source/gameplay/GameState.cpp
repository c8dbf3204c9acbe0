/*
 * Builds the state on first use; later calls return the same object.
 */
#include "gameplay/GameState.h"

CGameState& CGameState::GetInstance()
{
    static CGameState state;
    return state;
}
