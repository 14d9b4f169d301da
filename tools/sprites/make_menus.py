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
      "modes": "\uf0e8", "user": "\uf007", "info": "\uf05a", "doc": "\uf15c", "book": "\uf02d"}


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
    """A round icon button with its caption underneath."""
    return obj(name, [rect(pos, (size, size), anchor), image("button_round", color), button_comp(calls)],
               [obj("Icon", [rect((0, 4), (size, size)), text(FA[icon], int(size * 0.42), WHITE, ICONS)]),
                obj("Caption", [rect((0, -size * 0.5 - 22), (size + 90, 36)), text(caption, 22, WHITE)])])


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
    lock = obj("LockedSprite", [stretch()],
               [obj("Shade", [rect((0, 0), (150, 150)), image("button_round", [0.08, 0.1, 0.2, 0.86], raycast=False)]),
                obj("Lock", [rect((0, 4), (76, 90)), image("lock", WHITE, raycast=False)])])
    badge = obj("AdSignal", [rect((58, 58), (70, 70)), image("video_badge", WHITE, raycast=False, enabled=False)])
    return obj("Level%d" % (i + 1), [rect((x, y), (150, 150)), image("level_node", colour),
                                     button_comp([call(".", "OnLevelButtonPress", i)], interactable=False)],
               [caption, under, lock, badge])


def level_selection():
    levels = [level_button(i) for i in range(11)]
    trail = []
    for i in range(10):
        (x0, y0), (x1, y1) = level_position(i), level_position(i + 1)
        for k in range(1, 4):
            t = k / 4
            trail.append(obj("Dot%d_%d" % (i + 1, k), [rect((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t), (22, 22)),
                                                       image("trail_dot", [1, 1, 1, 0.85], raycast=False)]))
    marker = obj("Marker", [rect(level_position(5), (210, 210)), image("marker", WHITE, raycast=False)])
    panel = obj("LevelPanel", [rect((0, 0), (1400, 640))], trail + levels + [marker])
    scroll = obj("Map", [rect((0, -50), (0, -100), (0, 0), (1, 1)), image("", [1, 1, 1, 0]),
                         {"type": "ScrollRect", "content": "Map/LevelPanel", "horizontal": False, "vertical": True}], [panel])
    coins = obj("Coins", [rect((-30, -30), (240, 84), (1, 1), pivot=(1, 1)), image("button", [0.1, 0.15, 0.3, 0.55], sliced=True, raycast=False)],
                [obj("Icon", [rect((-70, 0), (60, 60)), image("button_round", rgb("ffc93c"), raycast=False)],
                     [obj("Glyph", [stretch(), text(FA["coin"], 34, rgb("9a6400"), ICONS)])]),
                 obj("Amount", [rect((30, 0), (140, 60)), text("0", 38, WHITE)])])
    return canvas_root("LevelSelection", "LevelSelectionMenu", 0, [{
        "type": "LevelSelectionMenu", "SRect": "Map", "LevelPanel": "Map/LevelPanel",
        "LevelsArray": ["Map/LevelPanel/Level%d" % (i + 1) for i in range(11)],
        "SelectedSprite": "Map/LevelPanel/Marker", "coins": "Coins/Amount"}], [
        backdrop(), scroll,
        shadowed_title("Title", "Choose a level", 64, (0, -75), (0.5, 1), 800),
        back_button(), coins])


def mode_selection():
    def mode_card(name, method, x, colour, icon, title, blurb, extra=()):
        return obj(name, [rect((x, -20), (460, 440)), image("panel", colour, sliced=True), button_comp([call(".", method)])],
                   [obj("Icon", [rect((0, 90), (200, 170)), text(FA[icon], 130, WHITE, ICONS)]),
                    obj("Title", [rect((0, -30), (420, 70)), text(title, 50, WHITE)]),
                    obj("Blurb", [rect((0, -110), (400, 90)), text(blurb, 26, WHITE, REGULAR, wrap=True)])] + list(extra))
    locked = obj("SurvivalLocked", [stretch()],
                 [obj("Shade", [stretch(), image("panel", [0.1, 0.13, 0.26, 0.96], sliced=True, raycast=False)]),
                  obj("Lock", [rect((0, 80), (110, 128)), image("lock", WHITE, raycast=False)]),
                  obj("Title", [rect((0, -30), (420, 70)), text("Survival", 50, WHITE)]),
                  obj("HintIcon", [rect((-190, -110), (60, 50)), text(FA["video"], 34, rgb("ff6b6b"), ICONS)]),
                  obj("Hint", [rect((25, -110), (380, 50)), text("Watch a video to unlock", 28, WHITE, REGULAR)])])
    return canvas_root("ModeSelectionMenu", "ModeSelectionMenu", 0, [{"type": "ModeSelectionManager", "SurvivalModeLocked": "Survival/SurvivalLocked"}], [
        backdrop(),
        shadowed_title("Title", "Choose a mode", 64, (0, -75), (0.5, 1), 800),
        mode_card("Campaign", "OnCampaignModeClick", -260, GREEN, "map", "Campaign", "Ten levels across the valley, one after another."),
        mode_card("Survival", "OnSurvivalModeClick", 260, ORANGE, "bolt", "Survival", "How long can you last against endless foes?", [locked]),
        back_button()])


SWITCHES = {"MusicEnable": "switch_on", "MusicDisable": "switch_off", "SoundEnable": "switch_on", "SoundDisable": "switch_off"}


def setting():
    # The label runs in two fonts: the icon is a separate text so each glyph has its font.
    def row2(name, icon, caption, y):
        return [obj(name + "Icon", [rect((-250, y), (70, 80)), text(FA[icon], 44, HEADER, ICONS)]),
                obj(name + "Label", [rect((-70, y), (260, 80)), text(caption, 40, INK, BOLD, "MiddleLeft")]),
                obj(name, [rect((190, y), (168, 84)), image("switch_on", WHITE), button_comp([call(".", "OnButtonPress", name)])])]
    body = row2("Music", "music", "Music", 70) + row2("Sound", "sound", "Sound", -50) + [
        button("Policy", [call(".", "OnButtonPress", "Policy")], (0, -170), (340, 84), BLUE, "doc", "Privacy policy", 26),
        close_corner()]
    fields = dict({"isSettingPanel": True, "Music": "Card/Music", "Sound": "Card/Sound"}, **SWITCHES)
    return popup_root("Setting", "LevelSettings", 10, fields, [card("Card", (640, 500), "Settings", HEADER, body)])


def pause_menu():
    b = [button("Resume", [call(".", "OnButtonPress", "Resume")], (0, 20), (400, 100), GREEN, "play", "RESUME", 38),
         button("Restart", [call(".", "OnButtonPress", "Restart")], (-112, -110), (210, 86), ORANGE, "redo", "RETRY", 28),
         button("Home", [call(".", "OnButtonPress", "Home")], (112, -110), (210, 86), BLUE, "home", "HOME", 28)]
    return popup_root("PauseMenu", "LevelExit", 10, {}, [card("Card", (560, 430), "Paused", HEADER, b)])


def stars_row():
    out = []
    for k, (x, y, s) in enumerate([(-150, 92, 110), (0, 112, 140), (150, 92, 110)]):
        out.append(obj("StarSlot%d" % (k + 1), [rect((x, y), (s, s)), image("star_empty", WHITE, raycast=False)]))
        # Hidden until the popup's star routine shows it, one a second, with a springy scale-in.
        out.append(obj("Star%d" % (k + 1), [rect((x, y), (s, s)), image("star", WHITE, raycast=False, enabled=False),
                                             {"type": "TweenAnimation", "target": "LocalScale", "from": [0.2, 0.2, 1],
                                              "to": [1, 1, 1], "duration": 0.45, "ease": "easeOutBack"}]))
    return out


def level_complete(name):
    press = lambda id_: [call(".", "OnButtonPress", id_)]
    bg = obj("BG", [rect((0, 0), (700, 600)), image("panel", WHITE, sliced=True)],
             [obj("Header", [rect((0, -8), (-16, 96), (0, 1), (1, 1), (0.5, 1)), image("panel", GREEN, sliced=True, raycast=False)],
                  [obj("Title", [stretch(), text("Level complete!", 44, WHITE)])])] + stars_row() + [
                 obj("Score", [rect((0, 30), (600, 44)), text("Score", 30, INK)]),
                 button("btn_Next", press("Next"), (0, -33), (380, 100), GREEN, "next", "NEXT LEVEL", 36),
                 button("btn_Home", press("Home"), (-140, -176), (250, 90), BLUE, "home", "HOME", 32),
                 button("btn_Retry", press("Restart"), (140, -176), (250, 90), ORANGE, "redo", "RETRY", 32)])
    return popup_root(name, "LevelComplete", 10, {"scoreText": "BG/Score"}, [bg])


def level_fail(name):
    press = lambda id_: [call(".", "OnButtonPress", id_)]
    bg = obj("BG", [rect((0, 0), (640, 520)), image("panel", WHITE, sliced=True)],
             [obj("Header", [rect((0, -8), (-16, 96), (0, 1), (1, 1), (0.5, 1)), image("panel", RED, sliced=True, raycast=False)],
                  [obj("Title", [stretch(), text("Level failed", 44, WHITE)])]),
              obj("Face", [rect((0, 95), (160, 150)), text(FA["meh"], 120, RED, ICONS)]),
              obj("Message", [rect((0, -5), (560, 50)), text("Don't give up: try again!", 30, INK, REGULAR)]),
              button("btn_Retry", press("Restart"), (0, -95), (380, 96), ORANGE, "redo", "TRY AGAIN", 34),
              button("btn_Home", press("Home"), (0, -200), (280, 80), BLUE, "home", "HOME", 30)])
    return popup_root(name, "LevelFail", 10, {}, [bg])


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
    stars = [obj("Star%d" % (k + 1), [rect((-200 + 100 * k, 60), (90, 90)), image("star", WHITE, raycast=False)]) for k in range(5)]
    body = stars + [obj("Message", [rect((0, -45), (540, 80)), text("Enjoying the game? A rating helps us a lot!", 30, INK, REGULAR, wrap=True)]),
                    button("Later", [call(".", "OnButtonPress", "Close")], (0, -155), (300, 90), BLUE, None, "MAYBE LATER", 30),
                    close_corner()]
    return popup_root("RateUs", "RateUs", 15, {}, [card("Card", (640, 500), "Rate us", PURPLE, body)])


def enjoying():
    body = [obj("Question", [rect((0, 50), (540, 90)), text("Are you enjoying the game?", 36, INK, BOLD, wrap=True)]),
            button("Enjoying", [call(".", "OnButtonPress", "Enjoying")], (-130, -110), (230, 100), GREEN, "smile", "YES", 34),
            button("EnjoyingClose", [call(".", "OnButtonPress", "EnjoyingClose")], (130, -110), (230, 100), ORANGE, "meh", "NOT YET", 30)]
    return popup_root("Enjoying", "Enjoying", 12, {}, [card("Card", (620, 420), "Quick question", PURPLE, body)])


def in_apps():
    body = [obj("Icon", [rect((0, 70), (160, 140)), text(FA["cart"], 110, BLUE, ICONS)]),
            obj("Balance", [rect((0, -40), (400, 60)), text("0", 44, rgb("c77800"))]),
            obj("Message", [rect((0, -110), (520, 60)), text("Coins buy weapons and friends.", 28, INK, REGULAR)]),
            close_corner()]
    return popup_root("InApps", "InApps", 10, {"coinsText": "Card/Balance"}, [card("Card", (620, 460), "Store", BLUE, body)])


def loading():
    tip = "Tip: befriend wild animals and they will fight beside you."
    return canvas_root("Loading", "Loading", 50, [{"type": "LoadingController", "loadingBar": "Bar/Fill"}], [
        backdrop(),
        obj("Shade", [stretch(), image("", [0.05, 0.1, 0.25, 0.12])]),
        shadowed_title("Title", "BRINDLEFROST", 110, (0, 70)),
        obj("Bar", [rect((0, -90), (760, 44)), image("bar_back", WHITE, sliced=True)],
            [obj("Fill", [stretch(6), image("bar_fill", WHITE, raycast=False, imageType="Filled", fillMethod="Horizontal",
                                             fillOrigin=0, fillAmount=0)])]),
        obj("Spinner", [rect((-130, -150), (52, 52)), image("spinner", WHITE, raycast=False), {"type": "SpinnerController"}]),
        obj("Loading", [rect((20, -150), (240, 50)), text("Loading...", 34, WHITE, align="MiddleLeft")]),
        obj("Tip", [rect((0, 60), (1100, 60), (0.5, 0)), text(tip, 28, WHITE, REGULAR)])])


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
    page_w, picture_h, caption_h = 900, 506, 70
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
    print("menu templates written under", os.path.normpath(ASSETS))
