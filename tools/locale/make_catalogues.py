#!/usr/bin/env python3
"""Writes the translation catalogues assets/locale/<language>.po from the tables below, in GNU
gettext's format (msgid: the English text as the assets and the code show it; msgstr: the
translation), with a comment naming where each text is used. Re-run after changing a table; a text
the assets show that no table has is listed on stderr. Usage: make_catalogues.py"""
import glob
import json
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")

# English -> (German, Spanish). Kept short where a button or a row is narrow.
TEXTS = {
    # Main menu
    "PLAY": ("START", "JUGAR"),
    "MODES": ("MODI", "MODOS"),
    "Settings": ("Optionen", "Ajustes"),
    "Story": ("Geschichte", "Historia"),
    "Rate us": ("Bewerten", "Valóranos"),
    "More games": ("Mehr Spiele", "Más juegos"),
    "Choose your hero": ("Wähle deinen Helden", "Elige a tu héroe"),
    # Mode selection
    "Choose a mode": ("Wähle einen Modus", "Elige un modo"),
    "Campaign": ("Kampagne", "Campaña"),
    "Ten levels across the valley, one after another.": ("Zehn Level quer durchs Tal, eines nach dem anderen.",
                                                         "Diez niveles por el valle, uno tras otro."),
    "Survival": ("Überleben", "Supervivencia"),
    "How long can you last against endless foes?": ("Wie lange hältst du gegen endlose Feinde durch?",
                                                    "¿Cuánto aguantarás contra enemigos sin fin?"),
    "Watch a video to unlock": ("Video ansehen zum Freischalten", "Mira un vídeo para desbloquear"),
    "Unlock survival": ("Überleben freischalten", "Desbloquear supervivencia"),
    "Watch a short video to unlock the survival mode for good.": (
        "Sieh dir ein kurzes Video an, um den Überlebensmodus dauerhaft freizuschalten.",
        "Mira un vídeo corto para desbloquear el modo supervivencia para siempre."),
    # Level map
    "Choose a level": ("Wähle ein Level", "Elige un nivel"),
    "Next episode": ("Nächste Episode", "Próximo episodio"),
    "BACK": ("ZURÜCK", "ATRÁS"),
    "Level locked": ("Level gesperrt", "Nivel bloqueado"),
    "Watch a short video to unlock this level now.": ("Sieh dir ein kurzes Video an, um dieses Level jetzt freizuschalten.",
                                                      "Mira un vídeo corto para desbloquear este nivel ahora."),
    "WATCH VIDEO": ("VIDEO ANSEHEN", "VER VÍDEO"),
    "Loading...": ("Wird geladen …", "Cargando…"),
    "Tip: befriend wild animals and they will fight beside you.": (
        "Tipp: Freunde dich mit wilden Tieren an, dann kämpfen sie an deiner Seite.",
        "Consejo: hazte amigo de los animales salvajes y lucharán a tu lado."),
    # Settings
    "Music": ("Musik", "Música"),
    "Sound": ("Ton", "Sonido"),
    "Music volume": ("Musiklautstärke", "Volumen de música"),
    "Effects volume": ("Effektlautstärke", "Volumen de efectos"),
    "Fullscreen": ("Vollbild", "Pantalla completa"),
    "Picture quality": ("Bildqualität", "Calidad de imagen"),
    "Render scale": ("Renderauflösung", "Escala de render"),
    "Text size": ("Textgröße", "Tamaño del texto"),
    "Frame-rate counter": ("Bildrate anzeigen", "Contador de FPS"),
    "Keys and gamepad": ("Steuerung", "Teclas y mando"),
    "CHANGE": ("ÄNDERN", "CAMBIAR"),
    "Privacy policy": ("Datenschutz", "Privacidad"),
    "READ": ("LESEN", "LEER"),
    "Auto": ("Automatisch", "Automática"),
    "Version": ("Version", "Versión"),
    "Small": ("Klein", "Pequeño"),
    "Normal": ("Normal", "Normal"),
    "Large": ("Groß", "Grande"),
    # Controls
    "Controls": ("Steuerung", "Controles"),
    "Keyboard": ("Tastatur", "Teclado"),
    "Gamepad": ("Gamepad", "Mando"),
    "Run": ("Rennen", "Correr"),
    "Jump": ("Springen", "Saltar"),
    "Attack": ("Angriff", "Ataque"),
    "Special attack": ("Spezialangriff", "Ataque especial"),
    "Befriend": ("Anfreunden", "Hacer amigos"),
    "Switch view": ("Ansicht wechseln", "Cambiar vista"),
    "RESET": ("ZURÜCKSETZEN", "RESTABLECER"),
    "DONE": ("FERTIG", "LISTO"),
    # In a level
    "HEALTH": ("LEBEN", "SALUD"),
    "QUEST": ("AUFGABE", "MISIÓN"),
    "ATTACK": ("ANGRIFF", "ATAQUE"),
    "JUMP": ("SPRUNG", "SALTAR"),
    "SPECIAL": ("SPEZIAL", "ESPECIAL"),
    "BEFRIEND": ("ANFREUNDEN", "AMISTAD"),
    "+1 FRIEND": ("+1 FREUND", "+1 AMIGO"),
    "YOUR QUEST": ("DEINE AUFGABE", "TU MISIÓN"),
    "Paused": ("Pause", "Pausa"),
    "RESUME": ("WEITER", "SEGUIR"),
    "HOME": ("MENÜ", "INICIO"),
    "RETRY": ("NOCHMAL", "REPETIR"),
    "Level complete!": ("Level geschafft!", "¡Nivel completado!"),
    "Score": ("Punkte", "Puntos"),
    "NEXT LEVEL": ("NÄCHSTES LEVEL", "SIGUIENTE"),
    "Level failed": ("Level verloren", "Nivel fallido"),
    "Don't give up: try again!": ("Gib nicht auf: versuch es noch einmal!", "No te rindas: ¡inténtalo otra vez!"),
    "TRY AGAIN": ("NOCHMAL", "REINTENTAR"),
    # Popups
    "No video": ("Kein Video", "Sin vídeo"),
    "No video is ready right now. Please try again in a moment.": (
        "Gerade ist kein Video bereit. Bitte versuch es gleich noch einmal.",
        "Ahora no hay ningún vídeo listo. Inténtalo de nuevo en un momento."),
    "OK": ("OK", "Vale"),
    "Quick question": ("Kurze Frage", "Una pregunta"),
    "Are you enjoying the game?": ("Gefällt dir das Spiel?", "¿Te gusta el juego?"),
    "YES": ("JA", "SÍ"),
    "NOT YET": ("NOCH NICHT", "AÚN NO"),
    "Enjoying the game? Tap a star to rate us!": ("Gefällt dir das Spiel? Tippe auf einen Stern und bewerte uns!",
                                                  "¿Te gusta el juego? ¡Toca una estrella para valorarnos!"),
    "MAYBE LATER": ("VIELLEICHT SPÄTER", "QUIZÁ LUEGO"),
    "Your progress could not be saved": ("Dein Fortschritt konnte nicht gespeichert werden",
                                         "No se ha podido guardar tu progreso"),
    "Check that the game's data folder can be written to.": ("Prüfe, ob in den Datenordner des Spiels geschrieben werden kann.",
                                                             "Comprueba que se puede escribir en la carpeta de datos del juego."),
    "Store": ("Laden", "Tienda"),
    "Handful": ("Handvoll", "Puñado"),
    "500 coins": ("500 Münzen", "500 monedas"),
    "Pouch": ("Beutel", "Bolsa"),
    "1,200 coins": ("1.200 Münzen", "1.200 monedas"),
    "Chest": ("Truhe", "Cofre"),
    "3,000 coins": ("3.000 Münzen", "3.000 monedas"),
    "Vault": ("Tresor", "Cámara"),
    "8,000 coins": ("8.000 Münzen", "8.000 monedas"),
    "Coin packs are not for sale in this version.": ("Münzpakete sind in dieser Version nicht zu kaufen.",
                                                     "Los paquetes de monedas no están a la venta en esta versión."),
    "WATCH VIDEO  +50": ("VIDEO ANSEHEN  +50", "VER VÍDEO  +50"),
    "From the makers of Brindlefrost": ("Von den Machern von Brindlefrost", "De los creadores de Brindlefrost"),
    "More ways to play": ("Mehr Arten zu spielen", "Más formas de jugar"),
    "Survival mode": ("Überlebensmodus", "Modo supervivencia"),
    "The campaign": ("Die Kampagne", "La campaña"),
    "Make friends": ("Finde Freunde", "Haz amigos"),
    "PLAY NOW": ("JETZT SPIELEN", "JUGAR YA"),
    "Ad": ("Werbung", "Anuncio"),
    # The intro and the story
    "Befriend the wild. Outlast the frost.": ("Freunde dich mit der Wildnis an. Überstehe den Frost.",
                                              "Hazte amigo de lo salvaje. Resiste a la helada."),
    "The long frost fell on the valley, and its wild creatures scattered into the cold.": (
        "Der lange Frost fiel über das Tal, und seine wilden Tiere zerstreuten sich in der Kälte.",
        "La larga helada cayó sobre el valle, y sus criaturas salvajes se dispersaron en el frío."),
    "Brin, a young ranger, left the warm cabin to bring them home.": (
        "Brin, eine junge Waldhüterin, verließ die warme Hütte, um sie nach Hause zu holen.",
        "Brin, una joven guardabosques, dejó la cálida cabaña para traerlas a casa."),
    "Raiders of the frost roam the meadows. No one stands against them alone, but friends can.": (
        "Räuber des Frosts ziehen über die Wiesen. Allein hält ihnen niemand stand, aber Freunde schon.",
        "Los saqueadores de la helada recorren los prados. Nadie les hace frente a solas, pero los amigos sí."),
    "Befriend the wild, outlast the frost, and spring will come back to the valley.": (
        "Freunde dich mit der Wildnis an, übersteh den Frost, und der Frühling kehrt ins Tal zurück.",
        "Hazte amigo de lo salvaje, resiste a la helada, y la primavera volverá al valle."),
    "SKIP": ("ÜBERSPRINGEN", "SALTAR"),
    "CONTINUE": ("WEITER", "CONTINUAR"),
}
for n in range(1, 11):
    TEXTS[f"Level {n}"] = (f"Level {n}", f"Nivel {n}")

# Texts that are the same in every language: names, numbers, prices, symbols.
SAME = {"BRINDLEFROST", "Facebook", "Twitter", "II", "+", "-", "0", "100%", "$0.99", "$1.99", "$3.99", "$7.99"}


def asset_texts():
    found = {}
    for f in sorted(glob.glob(os.path.join(ROOT, "assets", "**", "*.yaml"), recursive=True)):
        for line in open(f, encoding="utf-8"):
            m = re.match(r'\s*(?:- )?text: (".*"|[^"].*)$', line.rstrip("\n"))
            if not m:
                continue
            v = m.group(1)
            if v.startswith('"'):
                v = json.loads(v)  # YAML's double-quoted escapes are JSON's for these texts
            if v and not v.isdigit() and not all(0xf000 <= ord(c) <= 0xf8ff for c in v):
                found.setdefault(v, os.path.relpath(f, ROOT))
    return found


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def main():
    where = asset_texts()
    missing = [t for t in where if t not in TEXTS and t not in SAME]
    for t in missing:
        print(f"no translation for {t!r} ({where[t]})", file=sys.stderr)
    for column, (language, name) in enumerate((("de", "German"), ("es", "Spanish"))):
        out = [f"# Brindlefrost's texts in {name}. Made by tools/locale/make_catalogues.py: edit its tables, not this file.",
               'msgid ""', 'msgstr ""', quote(f"Language: {language}\n"),
               quote("Content-Type: text/plain; charset=UTF-8\n"), ""]
        for english, translations in TEXTS.items():
            out.append(f"#: {where.get(english, 'game code')}")
            out.append(f"msgid {quote(english)}")
            out.append(f"msgstr {quote(translations[column])}")
            out.append("")
        path = os.path.join(ROOT, "assets", "locale", language + ".po")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(out))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
