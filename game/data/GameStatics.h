// One switch that returns every static of the game to its state in a new process: the
// progress and counts of GameDefine, the bindings of the two setting flags, the progress
// handed to the services and the services' own state (advert cooldown and banner, the
// analytics journal). It sits beside the framework's ResetFrameworkStatics; the game never
// calls it, tests do between runtimes.
#pragma once

void ResetGameStatics();
