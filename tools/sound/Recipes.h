#pragma once

#include "tools/sound/Synth.h"

// One recipe per sound of the game, before levelling.
namespace sound {

// Tuned sounds: chimes, jingles and beeps.
Signal BadMove();
Signal Combo(int level);  // 2 to 7: each higher and richer than the last
Signal Excellent();
Signal GameOver();
Signal Go();
Signal Goodbye();
Signal GotSet();
Signal GotSetBig();
Signal LevelUp();
Signal Warning();
Signal Welcome();

// Clicks, knocks and noises.
Signal Click();
Signal MenuClick();
Signal Select();
Signal SidebarClick();
Signal GemOnGem();
Signal Explode();
Signal Whirlpool();

}  // namespace sound
