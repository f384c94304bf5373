// Every screen and display component of the game.
#pragma once

#include "game/screens/GamePlayDisplay.h"
#include "game/screens/HomeScreens.h"
#include "game/screens/LotteryScreen.h"
#include "game/screens/ResultScreens.h"
#include "game/screens/SkinScreen.h"
