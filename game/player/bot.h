#pragma once
// The autoplayer: plays a level through the player's own inputs only (the on-screen stick's values
// and taps on the HUD's buttons), deciding from what is in the world as a person reads the screen.
namespace bf::game {

// Starts (true) or stops (false) the autoplayer in the current world. It lives on a hidden object
// that survives scene loads, so it can be switched on in a menu and play the next level it enters.
void SetBotEnabled(bool enabled);
bool BotEnabled();

}  // namespace bf::game
