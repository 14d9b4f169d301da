#pragma once

namespace bf::video {

// Registers VideoPlayer with the class registry (scene files create it by that name, and bound
// controls call its Play and Stop). Safe to call more than once.
void RegisterVideoComponents();

}  // namespace bf::video
