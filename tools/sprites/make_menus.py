#!/usr/bin/env python3
"""Writes the menu and popup templates (assets/templates/<Name>.yaml and the resources copies of the
result popups) from one place, so that every menu shares the same look: colours, cards, buttons
and type sizes. Standard library only. Usage: make_menus.py [ASSETS_DIR]"""
import json
import os
import sys

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# ---- the look -------------------------------------------------------------------------------------
def rgb(h, a=1.0):
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [a]

INK = rgb("23304a")          # body text on cards
WHITE = [1, 1, 1, 1]
GREEN = rgb("3ccf6e")         # go: play, next, resume, watch
BLUE = rgb("3a9bff")          # secondary choices
ORANGE = rgb("ff9f1c")        # restart, rate
RED = rgb("ff5a5f")           # close, quit
PURPLE = rgb("8e6cff")
HEADER = rgb("2b6cff")
DIM = [0.05, 0.08, 0.16, 0.62]
DISABLED = [0.55, 0.58, 0.66, 1]
BOLD, REGULAR, ICONS = "DejaVuSans-Bold", "DejaVuSans", "FontAwesome"

# Font Awesome 4.7 code points.
FA = {"play": "\uf04b", "gear": "\uf013", "star": "\uf005", "facebook": "\uf09a", "twitter": "\uf099",
      "grid": "\uf00a", "back": "\uf060", "close": "\uf00d", "music": "\uf001", "sound": "\uf028",
      "home": "\uf015", "redo": "\uf01e", "next": "\uf051", "pause": "\uf04c", "video": "\uf03d",
      "lock": "\uf023", "map": "\uf279", "bolt": "\uf0e7", "shield": "\uf132", "heart": "\uf004",
      "coin": "\uf155", "cart": "\uf07a", "smile": "\uf118", "meh": "\uf11a", "flag": "\uf11e",
      "modes": "\uf0e8", "user": "\uf007", "info": "\uf05a", "doc": "\uf15c", "minus": "\uf068",
      "plus": "\uf067", "expand": "\uf065", "picture": "\uf03e", "gauge": "\uf0e4", "keyboard": "\uf11c",
      "gamepad": "\uf11b", "undo": "\uf0e2", "check": "\uf00c", "effects": "\uf0a1",
      "book": "\uf02d", "eye": "\uf06e", "font": "\uf031"}


# ---- building blocks ------------------------------------------------------------------------------
def obj(name, comps=(), children=(), tag=None, active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rect((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def image(sprite="", color=WHITE, sliced=False, raycast=True, **extra):
    c = {"type": "Image", "sprite": sprite, "color": color}
    if sliced:
        c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(s, size, color=INK, font=BOLD, align="MiddleCenter", **extra):
    c = {"type": "Text", "text": s, "font": font, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    c.update(extra)
    return c


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if isinstance(arg, int):
        c.update({"argument": "Int", "intArgument": arg})
    elif isinstance(arg, str):
        c.update({"argument": "String", "stringArgument": arg})
    return c


def button_comp(calls, interactable=True):
    return {"type": "Button", "interactable": interactable, "transition": "ColorTint",
            "normalColor": WHITE, "highlightedColor": [1.08, 1.08, 1.08, 1], "pressedColor": [0.8, 0.8, 0.84, 1],
            "disabledColor": DISABLED, "onClick": calls}


def label_with_icon(icon, caption, size):
    """An icon and a caption side by side, centred together in the parent."""
    if icon and caption:
        icon_w, gap, label_w = size * 1.25, size * 0.4, size * 0.66 * len(caption)
        left = -(icon_w + gap + label_w) / 2
        return [obj("Icon", [rect((left + icon_w / 2, 0), (icon_w, size * 1.4)), text(FA[icon], int(size * 1.05), WHITE, ICONS)]),
                obj("Label", [rect((left + icon_w + gap, 0), (label_w + 60, size * 1.5), pivot=(0, 0.5)),
                              text(caption, size, WHITE, BOLD, "MiddleLeft")])]
    if icon:
        return [obj("Icon", [stretch(), text(FA[icon], size, WHITE, ICONS)])]
    return [obj("Label", [stretch(), text(caption, size, WHITE)])]


def button(name, calls, pos, size, color, icon=None, caption=None, font_size=34, anchor=(0.5, 0.5),
           sprite="button"):
    sliced = sprite == "button"
    look = image(sprite, color, sliced=sliced, **({"pixelsPerUnitMultiplier": 1.4} if sliced else {}))
    return obj(name, [rect(pos, size, anchor), look, button_comp(calls)],
               label_with_icon(icon, caption, font_size))


def round_button(name, calls, pos, color, icon, caption, anchor=(0.5, 0.5), size=104):
    """A round icon button with its caption underneath, no wider than the row's spacing of 150."""
    return obj(name, [rect(pos, (size, size), anchor), image("button_round", color), button_comp(calls)],
               [obj("Icon", [rect((0, 4), (size, size)), text(FA[icon], int(size * 0.42), WHITE, ICONS)]),
                obj("Caption", [rect((0, -size * 0.5 - 22), (size + 46, 36)), text(caption, 20, WHITE, wrap=False)])])


def shadowed_title(name, s, size, pos, anchor=(0.5, 0.5), width=1200, color=WHITE):
    return obj(name, [rect(pos, (width, size * 1.5), anchor)],
               [obj("Shadow", [rect((0, -5), (width, size * 1.5)), text(s, size, [0.05, 0.1, 0.25, 0.45])]),
                obj("Face", [rect((0, 0), (width, size * 1.5)), text(s, size, color)])])


def canvas_root(name, tag, order, comps=(), children=()):
    return {"root": obj(name, [{"type": "Canvas", "sortingOrder": order},
                               {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                                "referenceResolution": [1400, 800], "matchWidthOrHeight": 1},
                               {"type": "RectTransform"}] + list(comps), children, tag=tag)}


def backdrop():
    return obj("Background", [stretch(), image("menu_background", WHITE)])


def fade_from_black(seconds=0.35):
    """A black cover over a whole screen that clears as the screen opens: no hard cut into it."""
    return obj("FadeIn", [stretch(), image("", [0, 0, 0, 0], raycast=False),
                          {"type": "TweenAnimation", "target": "ImageColor", "from": [0, 0, 0, 1], "to": [0, 0, 0, 0],
                           "duration": seconds, "ease": "easeOutQuad", "playOnStart": True, "ignoreTimeScale": True}])


def card(name, size, title, color=HEADER, children=(), pos=(0, 0)):
    """A white rounded card with a coloured title strip."""
    head = obj("Header", [rect((0, -8), (-16, 96), (0, 1), (1, 1), (0.5, 1)), image("panel", color, sliced=True, raycast=False)],
               [obj("Title", [stretch(), text(title, 42, WHITE)])])
    return obj(name, [rect(pos, size), image("panel", WHITE, sliced=True)], [head] + list(children))


def popup_root(name, tag, order, popup_fields, children):
    comps = [dict({"type": "PopUp"}, **popup_fields)]
    blocker = obj("Dim", [stretch(), image("", DIM)])
    return canvas_root(name, tag, order, comps, [blocker] + list(children))


def close_corner(target="."):
    return button("Close", [call(target, "OnButtonPress", "Close")], (-18, -18), (84, 84), RED, "close", None, 38,
                  anchor=(1, 1), sprite="button_round")


# ---- the menus ------------------------------------------------------------------------------------
def main_menu():
    click = lambda id_: [call(".", "OnInMenuButtonPress", id_)]
    press = lambda id_: [call(".", "OnButtonPress", id_)]
    row_y = 110
    players = obj("PlayerSelection", [{"type": "Canvas", "enabled": False}, stretch()],
                  [obj("Dim", [stretch(), image("", DIM)]),
                   card("Card", (760, 420), "Choose your hero", PURPLE,
                        [obj("Hero", [rect((0, -30), (200, 200)), text(FA["user"], 150, PURPLE, ICONS)])])],
                  tag="PlayerSelectionMenu")
    return canvas_root("MainMenu", "MainMenu", 0, [{"type": "MenuManager", "PlayerSelectionMenuGameObject": "PlayerSelection"},
                                                  {"type": "SetUIResolution"}], [
        backdrop(),
        shadowed_title("Title", "BRINDLEFROST", 110, (0, -170), (0.5, 1)),
        obj("Tagline", [rect((0, -265), (1000, 50), (0.5, 1)), text("Befriend the wild. Outlast the frost.", 32, WHITE, REGULAR)]),
        button("PlayPlayerMenu", press("PlayPlayerMenu"), (-215, 10), (400, 130), GREEN, "play", "PLAY", 48),
        button("Modes", [call(".", "ModeSelectionMenu")], (215, 10), (400, 130), BLUE, "modes", "MODES", 44),
        round_button("Settings", click("Settings"), (-375, row_y), ORANGE, "gear", "Settings", (0.5, 0)),
        round_button("Story", click("Story"), (-225, row_y), rgb("e76f51"), "book", "Story", (0.5, 0)),
        round_button("RateUs", click("RateUs"), (-75, row_y), PURPLE, "star", "Rate us", (0.5, 0)),
        round_button("Facebook", click("Facebook"), (75, row_y), rgb("3b5998"), "facebook", "Facebook", (0.5, 0)),
        round_button("Twitter", click("Twitter"), (225, row_y), rgb("1da1f2"), "twitter", "Twitter", (0.5, 0)),
        round_button("MoreGames", click("MoreGames"), (375, row_y), rgb("20b2aa"), "grid", "More games", (0.5, 0)),
        players,
        fade_from_black(),
    ])


def back_button(target="."):
    calls = [call(target, "OnButtonPress", "Back")]
    return obj("Back", [rect((30, -30), (220, 90), (0, 1), pivot=(0, 1)), image("button", RED, sliced=True, pixelsPerUnitMultiplier=1.4),
                        button_comp(calls)],
               label_with_icon("back", "BACK", 32))


# Level nodes on the map: a snake of two rows; index 10 is the next episode's door.
def level_position(i):
    if i < 6:
        return (-525 + 210 * i, 120)
    return (525 - 210 * (i - 6) - 105, -150)


def level_button(i):
    x, y = level_position(i)
    episode = i == 10
    colour = PURPLE if episode else [ORANGE, GREEN, BLUE][i % 3]
    caption = obj("Number", [stretch(), text(FA["flag"] if episode else str(i + 1), 70 if not episode else 56, WHITE,
                                             ICONS if episode else BOLD)])
    under = obj("Caption", [rect((0, -100), (260, 40)), text("Next episode" if episode else "Level %d" % (i + 1), 24, WHITE)])
    # The shade hides the level's number and takes the press of a locked level, whose padlock then
    # says why it stays shut.
    lock = obj("LockedSprite", [stretch(), {"type": "LockedLevelHint", "level": i, "hint": "LockedHint"}],
               [obj("Shade", [rect((0, 0), (150, 150)), image("button_round", [0.08, 0.1, 0.2, 1])]),
                obj("Lock", [rect((0, 4), (76, 90)), image("lock", WHITE, raycast=False)])])
    badge = obj("AdSignal", [rect((58, 58), (70, 70)), image("video_badge", WHITE, raycast=False, enabled=False)])
    return obj("Level%d" % (i + 1), [rect((x, y), (150, 150)), image("level_node", colour),
                                     button_comp([call(".", "OnLevelButtonPress", i)], interactable=False)],
               [caption, under, lock, badge])


def level_selection():
    levels = [level_button(i) for i in range(11)]
    trail = []
    # Where the snake turns, from the end of the top row down to the bottom row, the dots go round
    # the outside of the last node and its caption instead of across them.
    turn = [(615, 55), (622, -40), (552, -132)]
    for i in range(10):
        (x0, y0), (x1, y1) = level_position(i), level_position(i + 1)
        for k in range(1, 4):
            t = k / 4
            at = turn[k - 1] if i == 5 else (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
            trail.append(obj("Dot%d_%d" % (i + 1, k), [rect(at, (22, 22)),
                                                       image("trail_dot", [1, 1, 1, 0.85], raycast=False)]))
    marker = obj("Marker", [rect(level_position(5), (210, 210)), image("marker", WHITE, raycast=False)])
    panel = obj("LevelPanel", [rect((0, 0), (1400, 640))], trail + levels + [marker])
    scroll = obj("Map", [rect((0, -50), (0, -100), (0, 0), (1, 1)), image("", [1, 1, 1, 0]),
                         {"type": "ScrollRect", "content": "Map/LevelPanel", "horizontal": False, "vertical": True}], [panel])
    coins = obj("Coins", [rect((-30, -30), (240, 84), (1, 1), pivot=(1, 1)), image("button", [0.1, 0.15, 0.3, 0.55], sliced=True, raycast=False)],
                [obj("Icon", [rect((-70, 0), (60, 60)), image("button_round", rgb("ffc93c"), raycast=False)],
                     [obj("Glyph", [stretch(), text(FA["coin"], 34, rgb("9a6400"), ICONS)])]),
                 obj("Amount", [rect((30, 0), (140, 60)), text("0", 38, WHITE, bestFit=True, minSize=20, maxSize=38)])])
    return canvas_root("LevelSelection", "LevelSelectionMenu", 0, [{
        "type": "LevelSelectionMenu", "SRect": "Map", "LevelPanel": "Map/LevelPanel",
        "LevelsArray": ["Map/LevelPanel/Level%d" % (i + 1) for i in range(11)],
        "SelectedSprite": "Map/LevelPanel/Marker", "coins": "Coins/Amount"}], [
        backdrop(), scroll,
        shadowed_title("Title", "Choose a level", 64, (0, -75), (0.5, 1), 800),
        back_button(), coins,
        obj("LockedHint", [rect((0, 40), (900, 64), (0.5, 0)), image("button", [0.1, 0.15, 0.3, 0.8], sliced=True, raycast=False)],
            [obj("Text", [stretch(), text("", 28, WHITE, REGULAR)])], active=False),
        fade_from_black()])


def mode_selection():
    def mode_card(name, method, x, colour, icon, title, blurb, extra=()):
        return obj(name, [rect((x, -20), (460, 440)), image("panel", colour, sliced=True), button_comp([call(".", method)])],
                   [obj("Icon", [rect((0, 90), (200, 170)), text(FA[icon], 130, WHITE, ICONS)]),
                    obj("Title", [rect((0, -30), (420, 70)), text(title, 50, WHITE)]),
                    obj("Blurb", [rect((0, -110), (400, 90)), text(blurb, 26, WHITE, REGULAR, wrap=True)])] + list(extra))
    locked = obj("SurvivalLocked", [stretch()],
                 [obj("Shade", [stretch(), image("panel", [0.1, 0.13, 0.26, 1], sliced=True, raycast=False)]),
                  obj("Lock", [rect((0, 80), (110, 128)), image("lock", WHITE, raycast=False)]),
                  obj("Title", [rect((0, -30), (420, 70)), text("Survival", 50, WHITE)]),
                  obj("HintIcon", [rect((-190, -110), (60, 50)), text(FA["video"], 34, rgb("ff6b6b"), ICONS)]),
                  obj("Hint", [rect((25, -110), (380, 50)), text("Watch a video to unlock", 28, WHITE, REGULAR)])])
    return canvas_root("ModeSelectionMenu", "ModeSelectionMenu", 0, [{"type": "ModeSelectionManager", "SurvivalModeLocked": "Survival/SurvivalLocked"}], [
        backdrop(),
        shadowed_title("Title", "Choose a mode", 64, (0, -75), (0.5, 1), 800),
        mode_card("Campaign", "OnCampaignModeClick", -260, GREEN, "map", "Campaign", "Ten levels across the valley, one after another."),
        mode_card("Survival", "OnSurvivalModeClick", 260, ORANGE, "bolt", "Survival", "How long can you last against endless foes?", [locked]),
        back_button(), fade_from_black()])


SWITCHES = {"MusicEnable": "switch_on", "MusicDisable": "switch_off", "SoundEnable": "switch_on", "SoundDisable": "switch_off"}


def setting():
    # One row a setting: an icon and a label on the left, the control in one column on the right,
    # so that the arrows walk the column. The label runs in two fonts: the icon is a text of its own.
    option = lambda id_: [call(".", "OnSettingPress", id_)]
    x = 165  # the centre of the controls' column
    # A control's height; the rows are two pixels further apart. The minus and plus buttons keep
    # within 60 degrees of the column's centre a row away, so the arrows walk from row to row.
    h = 52
    def label(name, icon, caption, y):
        return [obj(name + "Icon", [rect((-345, y), (60, h)), text(FA[icon], 32, HEADER, ICONS)]),
                obj(name + "Label", [rect((-300, y), (320, h), pivot=(0, 0.5)), text(caption, 28, INK, BOLD, "MiddleLeft")])]
    def switch(name, calls, y):
        return obj(name, [rect((x, y), (h * 2, h)), image("switch_on", WHITE), button_comp(calls)])
    def volume(prefix, icon, caption, y):
        bar = obj(prefix + "Bar", [rect((x, y), (136, 26)), image("bar_back", WHITE, sliced=True, raycast=False)],
                  [obj("Fill", [stretch(4), image("bar_fill", WHITE, raycast=False, imageType="Filled", fillMethod="Horizontal",
                                                   fillOrigin=0, fillAmount=1)])])
        return label(prefix + "Volume", icon, caption, y) + [
            button(prefix + "Down", option(prefix + "Down"), (x - 100, y), (h, h), BLUE, "minus", None, 24, sprite="button_round"),
            bar,
            button(prefix + "Up", option(prefix + "Up"), (x + 100, y), (h, h), BLUE, "plus", None, 24, sprite="button_round"),
            obj(prefix + "Value", [rect((x + 180, y), (80, 50)), text("100%", 22, INK, BOLD)])]
    def wide(name, calls, y, colour, caption):
        return button(name, calls, (x, y), (270, h), colour, None, caption, 26)
    rows = [lambda y: label("Music", "music", "Music", y) + [switch("Music", [call(".", "OnButtonPress", "Music")], y)],
            lambda y: label("Sound", "sound", "Sound", y) + [switch("Sound", [call(".", "OnButtonPress", "Sound")], y)],
            lambda y: volume("Music", "music", "Music volume", y),
            lambda y: volume("Effects", "effects", "Effects volume", y),
            lambda y: label("Fullscreen", "expand", "Fullscreen", y) + [switch("Fullscreen", option("Fullscreen"), y)],
            lambda y: label("Quality", "picture", "Picture quality", y) + [wide("Quality", option("Quality"), y, BLUE, "Auto")],
            lambda y: label("RenderScale", "eye", "Render scale", y) + [wide("RenderScale", option("RenderScale"), y, BLUE, "100%")],
            lambda y: label("TextSize", "font", "Text size", y) + [wide("TextSize", option("TextSize"), y, BLUE, "Normal")],
            lambda y: label("FrameRate", "gauge", "Frame-rate counter", y) + [switch("FrameRate", option("FrameRate"), y)],
            lambda y: label("Controls", "gamepad", "Keys and gamepad", y) + [wide("Controls", option("Controls"), y, PURPLE, "CHANGE")],
            lambda y: label("Policy", "doc", "Privacy policy", y) + [wide("Policy", [call(".", "OnButtonPress", "Policy")], y, BLUE, "READ")]]
    body = [part for k, row in enumerate(rows) for part in row(244 - (h + 2) * k)] + [close_corner()]
    fields = dict({"isSettingPanel": True, "Music": "Card/Music", "Sound": "Card/Sound"}, **SWITCHES)
    panel = {"type": "SettingsPanel", "musicBar": "Card/MusicBar/Fill", "musicValue": "Card/MusicValue",
             "effectsBar": "Card/EffectsBar/Fill", "effectsValue": "Card/EffectsValue", "fullscreenSwitch": "Card/Fullscreen",
             "frameRateSwitch": "Card/FrameRate", "qualityLabel": "Card/Quality/Label",
             "renderScaleLabel": "Card/RenderScale/Label", "textSizeLabel": "Card/TextSize/Label", "switchOn": "switch_on",
             "switchOff": "switch_off", "controlsMenu": "Controls"}
    return canvas_root("Setting", "LevelSettings", 10, [dict({"type": "PopUp"}, **fields), panel],
                       [obj("Dim", [stretch(), image("", DIM)]), card("Card", (820, 780), "Settings", HEADER, body)])


# The controls menu over the settings: each action's keyboard key and pad button.
BINDABLE = [("Run", "Run"), ("Jump", "Jump"), ("Attack", "Attack"), ("SpecialAttack", "Special attack"),
            ("BecomeFriend", "Befriend"), ("Switch", "Switch view")]


def controls():
    press = lambda id_: [call(".", "OnControlsPress", id_)]
    body = [obj("KeysHead", [rect((55, 212), (210, 44)), text("Keyboard", 26, HEADER)]),
            obj("PadsHead", [rect((280, 212), (210, 44)), text("Gamepad", 26, HEADER)])]
    for k, (name, caption) in enumerate(BINDABLE):
        y = 150 - 64 * k
        body += [obj(name + "Label", [rect((-370, y), (320, 56), pivot=(0, 0.5)), text(caption, 30, INK, BOLD, "MiddleLeft")]),
                 # Wide enough for "Press a button" while a binding waits for its input.
                 button("Key" + name, press("Key:" + name), (55, y), (210, 54), BLUE, None, "-", 24),
                 button("Pad" + name, press("Pad:" + name), (280, y), (210, 54), PURPLE, None, "-", 24)]
    body += [obj("Message", [rect((0, -228), (760, 44)), text("", 24, INK, REGULAR)]),
             button("Reset", press("Reset"), (-140, -300), (250, 66), ORANGE, "undo", "RESET", 28),
             button("Done", press("Close"), (140, -300), (250, 66), GREEN, "check", "DONE", 28),
             button("Close", press("Close"), (-18, -18), (84, 84), RED, "close", None, 38, anchor=(1, 1), sprite="button_round")]
    return canvas_root("Controls", "KeyBindings", 12, [{"type": "ControlsMenu", "message": "Card/Message"}],
                       [obj("Dim", [stretch(), image("", DIM)]), card("Card", (820, 740), "Controls", PURPLE, body)])


def pause_menu():
    b = [button("Resume", [call(".", "OnButtonPress", "Resume")], (0, 20), (400, 100), GREEN, "play", "RESUME", 38),
         button("Restart", [call(".", "OnButtonPress", "Restart")], (-112, -110), (210, 86), ORANGE, "redo", "RETRY", 28),
         button("Home", [call(".", "OnButtonPress", "Home")], (112, -110), (210, 86), BLUE, "home", "HOME", 28)]
    return popup_root("PauseMenu", "LevelExit", 10, {}, [card("Card", (560, 430), "Paused", HEADER, b)])


def stars_row(cx=0, cy=102):
    out = []
    for k, (x, y, sz) in enumerate([(-150, 0, 110), (0, 20, 140), (150, 0, 110)]):
        at = (cx + x * 0.85, cy + y)
        out.append(obj("StarSlot%d" % (k + 1), [rect(at, (sz, sz)), image("star_empty", WHITE, raycast=False)]))
        # Hidden until the popup's star routine shows it, one a second, with a springy scale-in.
        out.append(obj("Star%d" % (k + 1), [rect(at, (sz, sz)), image("star", WHITE, raycast=False, enabled=False),
                                             {"type": "TweenAnimation", "target": "LocalScale", "from": [0.2, 0.2, 1],
                                              "to": [1, 1, 1], "duration": 0.45, "ease": "easeOutBack"}]))
    return out


# A result's why (under the header) and what the player did (time, health left, bandits beaten,
# fruit eaten: one a line), filled in by the popup when it opens. The longest texts they show are
# "The racers won the race" and "Bandits beaten 40" (tests/menus/text_fit_test.cpp).
def result_reason(y, width):
    return obj("Reason", [rect((0, y), (width, 44)), text("", 30, INK)])


def result_stats(at, size):
    return obj("Stats", [rect(at, size), image("panel", [0.93, 0.95, 1, 1], sliced=True, raycast=False)],
               [obj("Lines", [stretch(12), text("", 24, INK, REGULAR, "MiddleLeft")])])


def level_complete(name):
    press = lambda id_: [call(".", "OnButtonPress", id_)]
    # The buttons stay where the popup's code moves them when there is no next level; the stars and
    # the player's figures share the row above them.
    bg = obj("BG", [rect((0, 30), (920, 660)), image("panel", WHITE, sliced=True)],
             [obj("Header", [rect((0, -8), (-16, 96), (0, 1), (1, 1), (0.5, 1)), image("panel", GREEN, sliced=True, raycast=False)],
                  [obj("Title", [stretch(), text("Level complete!", 44, WHITE)])]),
              result_reason(200, 840)] + stars_row(-205, 85) + [
                 result_stats((230, 95), (380, 146)),
                 # Survival's score line, under the buttons (which move up to its place when
                 # there is no next level).
                 obj("Score", [rect((0, -272), (600, 40)), text("Score", 28, INK)]),
                 button("btn_Next", press("Next"), (0, -33), (380, 100), GREEN, "next", "NEXT LEVEL", 36),
                 button("btn_Home", press("Home"), (-140, -176), (250, 90), BLUE, "home", "HOME", 32),
                 button("btn_Retry", press("Restart"), (140, -176), (250, 90), ORANGE, "redo", "RETRY", 32)])
    return popup_root(name, "LevelComplete", 10,
                      {"scoreText": "BG/Score", "reasonText": "BG/Reason", "statsText": "BG/Stats/Lines"}, [bg])


def level_fail(name):
    press = lambda id_: [call(".", "OnButtonPress", id_)]
    bg = obj("BG", [rect((0, 0), (860, 600)), image("panel", WHITE, sliced=True)],
             [obj("Header", [rect((0, -8), (-16, 96), (0, 1), (1, 1), (0.5, 1)), image("panel", RED, sliced=True, raycast=False)],
                  [obj("Title", [stretch(), text("Level failed", 44, WHITE)])]),
              result_reason(160, 780),
              obj("Face", [rect((-230, 40), (160, 150)), text(FA["meh"], 120, RED, ICONS)]),
              result_stats((120, 40), (380, 146)),
              obj("Message", [rect((0, -85), (700, 44)), text("Don't give up: try again!", 28, INK, REGULAR)]),
              button("btn_Retry", press("Restart"), (-150, -195), (330, 96), ORANGE, "redo", "TRY AGAIN", 34),
              button("btn_Home", press("Home"), (170, -195), (260, 96), BLUE, "home", "HOME", 30)])
    return popup_root(name, "LevelFail", 10, {"reasonText": "BG/Reason", "statsText": "BG/Stats/Lines"}, [bg])


def offer(name, tag, title, message, watch_id, icon):
    body = [obj("Icon", [rect((0, 70), (160, 140)), text(FA[icon], 110, ORANGE, ICONS)]),
            obj("Message", [rect((0, -35), (540, 90)), text(message, 30, INK, REGULAR, wrap=True)]),
            button(watch_id, [call(".", "OnButtonPress", watch_id)], (0, -150), (400, 100), GREEN, "video", "WATCH VIDEO", 34),
            close_corner()]
    return popup_root(name, tag, 10, {}, [card("Card", (640, 520), title, ORANGE, body)])


def ad_not_available():
    body = [obj("Icon", [rect((0, 55), (160, 130)), text(FA["video"], 100, rgb("9aa1ad"), ICONS)]),
            obj("Message", [rect((0, -40), (520, 80)), text("No video is ready right now. Please try again in a moment.", 28, INK, REGULAR, wrap=True)]),
            button("OK", [call(".", "OnButtonPress", "Close")], (0, -150), (260, 90), BLUE, None, "OK", 36),
            close_corner()]
    return popup_root("AdNotAvaliable", "NoMoreAds", 20, {}, [card("Card", (600, 480), "No video", PURPLE, body)])


def rate_us():
    # Each star is a button bound to its number; its first child is the lit picture, off at first.
    stars = [obj("Star%d" % (k + 1), [rect((-220 + 110 * k, 0), (100, 100)), image("star_empty", WHITE),
                                      button_comp([call(".", "StarsClick", k + 1)])],
                 [obj("Lit", [stretch(), image("star", WHITE, raycast=False)], active=False)]) for k in range(5)]
    body = [obj("Stars", [rect((0, 60), (560, 110))], stars),
            obj("Message", [rect((0, -45), (540, 80)), text("Enjoying the game? Tap a star to rate us!", 30, INK, REGULAR, wrap=True)]),
            button("Later", [call(".", "Later")], (0, -155), (300, 90), BLUE, None, "MAYBE LATER", 30),
            button("Close", [call(".", "Later")], (-18, -18), (84, 84), RED, "close", None, 38, anchor=(1, 1), sprite="button_round")]
    root = canvas_root("RateUs", "RateUs", 15, [{"type": "RateUsMenu", "Stars": ["Card/Stars/Star%d" % (k + 1) for k in range(5)]}],
                       [obj("Dim", [stretch(), image("", DIM)]), card("Card", (680, 500), "Rate us", PURPLE, body)])
    return root


def enjoying():
    body = [obj("Question", [rect((0, 50), (540, 90)), text("Are you enjoying the game?", 36, INK, BOLD, wrap=True)]),
            button("Enjoying", [call(".", "OnButtonPress", "Enjoying")], (-130, -110), (230, 100), GREEN, "smile", "YES", 34),
            button("EnjoyingClose", [call(".", "OnButtonPress", "EnjoyingClose")], (130, -110), (230, 100), ORANGE, "meh", "NOT YET", 30)]
    return popup_root("Enjoying", "Enjoying", 12, {}, [card("Card", (620, 420), "Quick question", PURPLE, body)])


DEALS = [("Handful", 500, 0.99), ("Pouch", 1200, 1.99), ("Chest", 3000, 3.99), ("Vault", 8000, 7.99)]


def in_apps():
    """The store: the balance, four coin packs with their prices (not for sale in this build), a
    rewarded video that pays coins, and a close button."""
    tiles = []
    for i, (name, coins, price) in enumerate(DEALS):
        x = -330 + 220 * i
        tiles.append(obj("Deal%d" % (i + 1), [rect((x, -5), (200, 270)), image("panel", rgb("f1f4fb"), sliced=True, raycast=False)], [
            obj("Coin", [rect((0, 70), (96, 96)), image("button_round", rgb("ffc93c"), raycast=False)],
                [obj("Glyph", [stretch(), text(FA["coin"], 52, rgb("9a6400"), ICONS)])]),
            obj("Name", [rect((0, 2), (190, 34)), text(name, 24, INK)]),
            obj("Coins", [rect((0, -30), (190, 34)), text("{:,} coins".format(coins), 24, rgb("c77800"))]),
            obj("Buy%d" % (i + 1), [rect((0, -85), (170, 64)), image("button", GREEN, sliced=True, pixelsPerUnitMultiplier=1.4),
                                    button_comp([call("Card", "OnBuyButtonClick", i)], interactable=False)],
                [obj("Label", [stretch(), text("$%.2f" % price, 28, WHITE)])])]))
    balance = obj("Balance", [rect((0, 172), (300, 70)), image("bar_back", WHITE, sliced=True, raycast=False)],
                  [obj("Icon", [rect((-100, 0), (56, 56)), image("button_round", rgb("ffc93c"), raycast=False)],
                       [obj("Glyph", [stretch(), text(FA["coin"], 32, rgb("9a6400"), ICONS)])]),
                   obj("Amount", [rect((30, 0), (190, 60)), text("0", 40, WHITE),
                                  # The counting sound, looped while the number runs (the World group: the
                                  # Sound switch silences it with the level's other sounds).
                                  {"type": "AudioSource", "clip": "coin", "loop": True, "group": "World"},
                                  {"type": "CoinsCounter", "coinsText": "Card/Balance/Amount"}])])
    note = obj("NotForSale", [rect((0, -175), (800, 36)), text("Coin packs are not for sale in this version.", 22, rgb("6b7488"), REGULAR)])
    watch = button("WatchVideo", [call("Card", "WatchVideo")], (0, -245), (460, 86), ORANGE, "video", "WATCH VIDEO  +50", 30)
    close = button("Close", [call("Card", "CloseButton")], (-18, -18), (84, 84), RED, "close", None, 38, anchor=(1, 1), sprite="button_round")
    deals = {"dealNames": [d[0] for d in DEALS], "dealPrices": [d[2] for d in DEALS], "dealRewards": [d[1] for d in DEALS]}
    body = obj("Card", [rect((0, 0), (960, 640)), image("panel", WHITE, sliced=True),
                        dict({"type": "Store", "coinsText": "Card/Balance/Amount"}, **deals)],
               [obj("Header", [rect((0, -8), (-16, 96), (0, 1), (1, 1), (0.5, 1)), image("panel", BLUE, sliced=True, raycast=False)],
                    [obj("Title", [stretch(), text("Store", 42, WHITE)])]),
                balance] + tiles + [note, watch, close])
    return canvas_root("InApps", "InApps", 10, [], [obj("Dim", [stretch(), image("", DIM)]), body])


# ---- the house ads and the cross-promotion -------------------------------------------------------
AD_SLIDES = [("ad_survival", "SURVIVAL MODE: how long can you last against the night?"),
             ("ad_campaign", "TEN LEVELS across the valley, one after another"),
             ("ad_friends", "BEFRIEND THE WILD: friends fight at your side")]


def house_ad():
    """The full-screen ad the ad network stand-in shows, over everything else."""
    slides = [obj("Slide%d" % (i + 1), [stretch(), image(sprite, WHITE, raycast=False)], active=i == 0)
              for i, (sprite, _) in enumerate(AD_SLIDES)]
    stage = obj("Stage", [rect((0, 20), (1120, 630)), image("", [0, 0, 0, 1], raycast=False), {"type": "RectMask2D"}],
                slides + [obj("CaptionStrip", [rect((0, 0), (0, 110), (0, 0), (1, 0), (0.5, 0)), image("", [0.02, 0.04, 0.1, 0.62], raycast=False)],
                              [obj("Headline", [rect((-110, 0), (-260, 0), (0, 0), (1, 1)), text("", 34, WHITE, BOLD, "MiddleLeft", wrap=True)])]),
                          button("PlayNow", [call(".", "AdClick")], (-140, 55), (230, 80), GREEN, "play", "PLAY", 30, anchor=(1, 0))])
    badge = obj("Badge", [rect((150, -34), (260, 52), (0, 1)), image("button", ORANGE, sliced=True, raycast=False)],
                [obj("Text", [stretch(), text("Ad", 26, WHITE)])])
    ring = obj("Countdown", [rect((-60, -60), (84, 84), (1, 1)), image("button_round", [0.1, 0.12, 0.2, 0.85], raycast=False)],
               [obj("Ring", [stretch(4), image("button_round", [1, 1, 1, 0.9], raycast=False, imageType="Filled", fillMethod="Radial360", fillAmount=1)]),
                obj("Inner", [stretch(12), image("button_round", [0.1, 0.12, 0.2, 1], raycast=False)]),
                obj("Number", [stretch(), text("", 36, WHITE)])])
    close = obj("CloseAd", [rect((-60, -60), (84, 84), (1, 1)), image("button_round", RED), button_comp([call(".", "CloseAd")])],
                [obj("Icon", [stretch(), text(FA["close"], 40, WHITE, ICONS)])], active=False)
    bar = obj("Progress", [rect((0, 24), (1120, 20), (0.5, 0)), image("bar_back", WHITE, sliced=True, raycast=False)],
              [obj("Fill", [stretch(4), image("bar_fill", WHITE, raycast=False, imageType="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)])])
    view = {"type": "HouseAdView", "closeButton": "CloseAd", "countdownText": "Countdown/Number", "countdownRing": "Countdown",
            "progress": "Progress", "progressFill": "Progress/Fill", "badgeText": "Badge/Text", "headline": "Stage/CaptionStrip/Headline",
            "slides": ["Stage/Slide%d" % (i + 1) for i in range(len(AD_SLIDES))], "captions": [c for _, c in AD_SLIDES]}
    # The countdown ring's fill is driven on the ring itself.
    view["countdownRing"] = "Countdown/Ring"
    return canvas_root("HouseAd", "HouseAd", 100, [view], [
        obj("Backdrop", [stretch(), image("", [0.02, 0.03, 0.08, 1])]), stage, badge, ring, close, bar])


def cross_promotion():
    """The overall and the category cross-promotion panels, both hidden until asked for."""
    def tile(i, sprite, caption):
        return obj("Tile%d" % (i + 1), [rect((-300 + 300 * i, 30), (270, 230)), image("panel", rgb("f1f4fb"), sliced=True, raycast=False)],
                   [obj("Art", [rect((0, 25), (246, 138)), image(sprite, WHITE, raycast=False)]),
                    obj("Caption", [rect((0, -80), (250, 60)), text(caption, 22, INK, BOLD, wrap=True)])])
    captions = ["Survival mode", "The campaign", "Make friends"]
    category = obj("Category", [stretch()], [
        obj("Dim", [stretch(), image("", DIM)]),
        card("Card", (980, 560), "More ways to play", PURPLE, [
            obj("Art", [rect((0, 0), (10, 10)), image("", [0, 0, 0, 0], raycast=False)])] +
            [tile(i, s, c) for i, ((s, _), c) in enumerate(zip(AD_SLIDES, captions))] + [
            button("GetitNowCategory", [call(".", "GetitNowCategory")], (0, -200), (360, 90), GREEN, "play", "PLAY NOW", 32),
            button("CancelCategory", [call(".", "CancelCategory")], (-18, -18), (84, 84), RED, "close", None, 38, anchor=(1, 1), sprite="button_round")])],
        tag="CrossPromotionAd", active=False)
    overall = obj("Overall", [stretch()], [
        obj("Dim", [stretch(), image("", DIM)]),
        card("Card", (860, 520), "From the makers of Brindlefrost", ORANGE, [
            obj("Art", [rect((0, 20), (640, 300)), image("ad_survival", WHITE, raycast=False)]),
            button("HideOverAll", [call(".", "HideOverAll")], (-18, -18), (84, 84), RED, "close", None, 38, anchor=(1, 1), sprite="button_round")])],
        tag="CrossPromotionAdOverall", active=False)
    panel = {"type": "TapdaqUIManager", "Overall": "Overall", "Category": "Category", "overallImg": "Overall/Card/Art",
             "categoryImg": "Category/Card/Art"}
    return canvas_root("CrossPromotion", None, 60, [panel, {"type": "OverallStart"}], [overall, category])


def loading():
    tip = "Tip: befriend wild animals and they will fight beside you."
    # It comes up over the screen it replaces, so that screen dissolves into it.
    appear = [{"type": "CanvasGroup", "alpha": 0},
              {"type": "TweenAnimation", "target": "CanvasGroupAlpha", "from": [0, 0, 0, 0], "to": [1, 1, 1, 1],
               "duration": 0.3, "ease": "easeOutQuad", "playOnStart": True, "ignoreTimeScale": True}]
    # Once the next scene is ready the screen goes to black before it opens (it fades in from black).
    controller = {"type": "LoadingController", "loadingBar": "Bar/Fill", "fadeOut": "FadeOut", "fadeOutTime": 0.25}
    return canvas_root("Loading", "Loading", 50, [controller] + appear, [
        backdrop(),
        obj("Shade", [stretch(), image("", [0.05, 0.1, 0.25, 0.12])]),
        shadowed_title("Title", "BRINDLEFROST", 110, (0, 70)),
        obj("Bar", [rect((0, -90), (760, 44)), image("bar_back", WHITE, sliced=True)],
            [obj("Fill", [stretch(6), image("bar_fill", WHITE, raycast=False, imageType="Filled", fillMethod="Horizontal",
                                             fillOrigin=0, fillAmount=0)])]),
        obj("Spinner", [rect((-130, -150), (52, 52)), image("spinner", WHITE, raycast=False), {"type": "SpinnerController"}]),
        obj("Loading", [rect((20, -150), (240, 50)), text("Loading...", 34, WHITE, align="MiddleLeft")]),
        obj("Tip", [rect((0, 60), (1100, 60), (0.5, 0)), text(tip, 28, WHITE, REGULAR)]),
        obj("FadeOut", [stretch(), image("", [0, 0, 0, 0], raycast=False)])])


# Vertical offsets of the storyboard's pages in its panel (the controller slides the panel to them).
STORY_OFFSETS = (0, 688.23, 1417.44, 2064.7)
STORY_CAPTIONS = (
    "The long frost fell on the valley, and its wild creatures scattered into the cold.",
    "Brin, a young ranger, left the warm cabin to bring them home.",
    "Raiders of the frost roam the meadows. No one stands against them alone, but friends can.",
    "Befriend the wild, outlast the frost, and spring will come back to the valley.",
)


def story_board():
    """Four pages of the story in a tall panel behind a page-sized window; Continue, Skip."""
    # The caption holds two lines of its text.
    page_w, picture_h, caption_h = 900, 506, 100
    pages = []
    for i, (offset, caption) in enumerate(zip(STORY_OFFSETS, STORY_CAPTIONS)):
        pages.append(obj(f"Page{i + 1}", [rect((0, -offset), (page_w, picture_h + caption_h), (0.5, 1), pivot=(0.5, 1))], [
            obj("Picture", [rect((0, 0), (page_w, picture_h), (0.5, 1), pivot=(0.5, 1)), image(f"story_{i + 1}", WHITE, raycast=False)]),
            obj("Caption", [rect((0, 0), (page_w, caption_h), (0.5, 0), pivot=(0.5, 0)), image("", [0.05, 0.1, 0.25, 0.85], raycast=False)],
                [obj("Text", [stretch(12), text(caption, 28, WHITE, REGULAR)])])]))
    panel_h = STORY_OFFSETS[-1] + picture_h + caption_h
    return canvas_root("StoryBoard", "StoryBoard", 20,
                       [{"type": "StoryBoardController", "MainPanel": "Window/MainPanel", "SkipBtn": "Skip",
                         "ContinueBtn": "Continue"}], [
        obj("Background", [stretch(), image("", rgb("0d1a33"))]),
        obj("Window", [rect((0, 45), (page_w, picture_h + caption_h)), {"type": "RectMask2D"}],
            [obj("MainPanel", [rect((0, 0), (page_w, panel_h), (0.5, 1), pivot=(0.5, 1))], pages)]),
        button("Skip", [call(".", "Skip")], (-340, 55), (240, 76), BLUE, None, "SKIP", 32, anchor=(0.5, 0)),
        button("Continue", [call(".", "Continue")], (340, 55), (300, 76), GREEN, "next", "CONTINUE", 32, anchor=(0.5, 0)),
    ])


# ---- writing --------------------------------------------------------------------------------------
def scalar(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return repr(round(v, 4)) if isinstance(v, float) else str(v)
    if isinstance(v, str):
        return v if v.replace("_", "").replace("/", "").replace(".", "").isalnum() and v not in ("true", "false", "null") and not v[0].isdigit() else json.dumps(v)
    raise TypeError(v)


def emit(v, indent, out):
    pad = "  " * indent
    if isinstance(v, dict):
        for k, x in v.items():
            if isinstance(x, (dict, list)) and x and not (isinstance(x, list) and all(not isinstance(e, (dict, list)) for e in x)):
                out.append(f"{pad}{k}:")
                emit(x, indent + 1, out)
            elif isinstance(x, list):
                out.append(f"{pad}{k}: [{', '.join(scalar(e) for e in x)}]")
            else:
                out.append(f"{pad}{k}: {scalar(x)}")
    else:
        for e in v:
            sub = []
            emit(e, indent + 1, sub)
            first = sub[0].lstrip()
            out.append(f"{pad}- {first}")
            out.extend(sub[1:])


def write(rel, doc, what):
    out = [f"# {what} (written by tools/sprites/make_menus.py; edit there)"]
    emit(doc, 0, out)
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    write("templates/MainMenu.yaml", main_menu(), "The main menu")
    write("templates/LevelSelection.yaml", level_selection(), "The level map")
    write("templates/ModeSelectionMenu.yaml", mode_selection(), "The mode selection")
    write("templates/Loading.yaml", loading(), "The loading screen")
    write("templates/StoryBoard.yaml", story_board(), "The storyboard")
    write("templates/Setting.yaml", setting(), "The settings popup")
    write("templates/Controls.yaml", controls(), "The controls menu")
    write("templates/PauseMenu.yaml", pause_menu(), "The pause popup")
    for folder, what in (("templates", "popup"), ("resources/uGUIMenus", "popup, the copy kept for the ad policy")):
        write(f"{folder}/LevelComplete.yaml", level_complete("LevelComplete"), f"The level-complete {what}")
        write(f"{folder}/LevelFail.yaml", level_fail("LevelFail"), f"The level-fail {what}")
    write("templates/LockedLevelSkipCoinVideo.yaml",
          offer("LockedLevelSkipCoinVideo", "LockedLevelScriptCoinVideo", "Level locked",
                "Watch a short video to unlock this level now.", "WatchVideo", "lock"), "The locked-level offer")
    # The survival offer shares the locked-level offer's tag so that the back key closes it.
    write("templates/UnlockSurvivalModeMenu.yaml",
          offer("UnlockSurvivalModeMenu", "LockedLevelScriptCoinVideo", "Unlock survival",
                "Watch a short video to unlock the survival mode for good.", "WatchVideoSurvival", "bolt"), "The survival offer")
    write("templates/AdNotAvaliable.yaml", ad_not_available(), "The ad-not-available popup")
    write("templates/RateUs.yaml", rate_us(), "The rate-us window")
    write("templates/Enjoying.yaml", enjoying(), "The enjoying question")
    write("templates/InApps.yaml", in_apps(), "The store")
    write("templates/ads/HouseAd.yaml", house_ad(), "The house ad of the ad network stand-in")
    write("templates/ads/CrossPromotion.yaml", cross_promotion(), "The cross-promotion panels")
    print("menu templates written under", os.path.normpath(ASSETS))
