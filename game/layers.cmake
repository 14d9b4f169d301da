# The order of the game's folders, lowest first. A folder's code may include its own folder and the
# folders of lower lines only; folders on one line do not include each other. The game's root
# (register.cpp, which installs everything) sits above them all. tools/check-layers.cmake enforces
# this order as a test; docs/architecture.md says why each folder sits where it does.
set(BF_GAME_LAYERS
  "progress settings"
  "flow"
  "audio analytics"
  "ads"
  "level"
  "world"
  "player"
  "hud menus")
