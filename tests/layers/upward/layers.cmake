set(BF_GAME_LAYERS "low" "high")
