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
    # The levels' quests and tips (levelDescription, hints in the scenes)
    "Welcome to the clearing! Walk with the joystick, beat the two bandits, befriend the wanderer and eat the two fruits to finish your first quest.": (
        "Willkommen auf der Lichtung! Lauf mit dem Joystick, besiege die zwei Banditen, freunde dich mit dem Wanderer an und iss die zwei Früchte, um deine erste Aufgabe zu erfüllen.",
        "¡Bienvenido al claro! Camina con el joystick, vence a los dos bandidos, hazte amigo del caminante y cómete las dos frutas para cumplir tu primera misión."),
    "Bandits have taken the village. Beat all five and befriend the wanderer by the square.": (
        "Banditen haben das Dorf besetzt. Besiege alle fünf und freunde dich mit dem Wanderer am Platz an.",
        "Los bandidos han tomado la aldea. Vence a los cinco y hazte amigo del caminante junto a la plaza."),
    "Night on the hill village. Five bandits hold the palisade; slip in by the torch-lit gate or a breach, beat them all and win the wanderer by the gate.": (
        "Nacht über dem Bergdorf. Fünf Banditen halten die Palisade; schleich dich durch das Fackeltor oder eine Bresche, besiege sie alle und gewinne den Wanderer am Tor.",
        "Noche en la aldea de la colina. Cinco bandidos defienden la empalizada; entra por la puerta de las antorchas o por una brecha, vence a todos y gánate al caminante de la puerta."),
    "Into the forest. Five bandits hide among the trees; beat them and find the lost wanderer.": (
        "Ab in den Wald. Fünf Banditen verstecken sich zwischen den Bäumen; besiege sie und finde den verirrten Wanderer.",
        "Al bosque. Cinco bandidos se esconden entre los árboles; véncelos y encuentra al caminante perdido."),
    "Rain in the ravine. Six bandits wait along the way up, past the brook and the fallen pine; find the lost wanderer and beat them all.": (
        "Regen in der Schlucht. Sechs Banditen warten am Weg nach oben, hinter dem Bach und der umgestürzten Kiefer; finde den verirrten Wanderer und besiege sie alle.",
        "Lluvia en el barranco. Seis bandidos esperan camino arriba, pasado el arroyo y el pino caído; encuentra al caminante perdido y vence a todos."),
    "A companion fights at your side by the lake. Beat the five bandits and win a friend.": (
        "Am See kämpft ein Gefährte an deiner Seite. Besiege die fünf Banditen und gewinne einen Freund.",
        "Junto al lago, un compañero lucha a tu lado. Vence a los cinco bandidos y gánate un amigo."),
    "The race! Beat the two gorillas to the finish arch. Fruit gives you a burst of speed.": (
        "Das Rennen! Sei vor den zwei Gorillas am Zielbogen. Früchte geben dir einen Tempostoß.",
        "¡La carrera! Llega al arco de meta antes que los dos gorilas. La fruta te da un acelerón."),
    "A storm over the lake. Six bandits roam the shore: beat them and befriend the wanderer. Spears lie on the island over the bridge.": (
        "Sturm über dem See. Sechs Banditen streifen am Ufer umher: besiege sie und freunde dich mit dem Wanderer an. Auf der Insel hinter der Brücke liegen Speere.",
        "Tormenta sobre el lago. Seis bandidos rondan la orilla: véncelos y hazte amigo del caminante. En la isla, al otro lado del puente, hay lanzas."),
    "Gather the six fruits of the orchard and befriend both wanderers. Beating bandits does not count here.": (
        "Sammle die sechs Früchte des Obstgartens und freunde dich mit beiden Wanderern an. Banditen zu besiegen zählt hier nicht.",
        "Recoge las seis frutas del huerto y hazte amigo de los dos caminantes. Aquí vencer bandidos no cuenta."),
    "The bandits' fort. Beat all seven and free the wanderer: everything you have learned.": (
        "Die Festung der Banditen. Besiege alle sieben und befreie den Wanderer: alles, was du gelernt hast.",
        "El fuerte de los bandidos. Vence a los siete y libera al caminante: todo lo que has aprendido."),
    "Survival: bandits keep coming over the hills, more in every wave. Beat 40 of them to win.": (
        "Überleben: Über die Hügel kommen immer mehr Banditen, Welle um Welle. Besiege 40 von ihnen, um zu gewinnen.",
        "Supervivencia: los bandidos no dejan de llegar por las colinas, más en cada oleada. Vence a 40 para ganar."),
    "Tip: press Attack (J) near a bandit, Befriend (F) near the wanderer": (
        "Tipp: Drück Angriff (J) bei einem Banditen, Anfreunden (F) beim Wanderer",
        "Consejo: pulsa Ataque (J) junto a un bandido y Hacer amigos (F) junto al caminante"),
    "Tip: the gate and two breaches lead through the palisade": (
        "Tipp: Das Tor und zwei Breschen führen durch die Palisade",
        "Consejo: la puerta y dos brechas atraviesan la empalizada"),
    "Tip: the brook is shallow; the fallen pine shows the way over it": (
        "Tipp: Der Bach ist flach; die umgestürzte Kiefer zeigt den Weg hinüber",
        "Consejo: el arroyo es poco profundo; el pino caído marca el paso"),
    "Tip: run for the fruit on the track to speed up": (
        "Tipp: Lauf zu den Früchten auf der Strecke, um schneller zu werden",
        "Consejo: corre a por la fruta de la pista para acelerar"),
    "Tip: swipe to throw the spears from the island at the bandits": (
        "Tipp: Wisch, um die Speere von der Insel auf die Banditen zu werfen",
        "Consejo: desliza para lanzar las lanzas de la isla a los bandidos"),
    # Texts the game's code shows
    "Great You Just Made a New Friend": ("Super, du hast einen neuen Freund gefunden", "¡Genial, acabas de hacer un amigo!"),
    "Wait a minute. I need to eat": ("Moment mal. Ich muss etwas essen", "Un momento. Necesito comer"),
    "Press a key": ("Drück eine Taste", "Pulsa una tecla"),
    "Press a button": ("Drück eine Taste am Gamepad", "Pulsa un botón"),
    "Press a key for it (Escape cancels)": ("Drück eine Taste dafür (Escape bricht ab)",
                                            "Pulsa una tecla para ello (Escape cancela)"),
    "Press a pad button for it (Escape cancels)": ("Drück eine Gamepad-Taste dafür (Escape bricht ab)",
                                                   "Pulsa un botón del mando para ello (Escape cancela)"),
    "The next episode is on its way!": ("Die nächste Episode ist unterwegs!", "¡El próximo episodio está en camino!"),
    "Level {} opens when you finish level {}.": ("Level {} öffnet sich, wenn du Level {} schaffst.",
                                                 "El nivel {} se abre cuando termines el nivel {}."),
    "Enemies beaten: {}": ("Besiegte Feinde: {}", "Enemigos vencidos: {}"),
    "Every control is back to its default.": ("Alle Tasten sind wieder wie am Anfang.",
                                              "Todos los controles vuelven a su valor inicial."),
    "Reward in": ("Belohnung in", "Premio en"),
    "Reward earned!": ("Belohnung verdient!", "¡Premio conseguido!"),
    "Video ad": ("Videowerbung", "Anuncio en vídeo"),
}
for n in range(1, 11):
    TEXTS[f"Level {n}"] = (f"Level {n}", f"Nivel {n}")

# Texts that are the same in every language: names, numbers, prices, symbols.
SAME = {"BRINDLEFROST", "Facebook", "Twitter", "II", "+", "-", "0", "100%", "$0.99", "$1.99", "$3.99", "$7.99"}


def asset_texts():
    """The texts players see in the assets: `text:` and `levelDescription:` values and the items of
    `hints:` lists."""
    found = {}
    for f in sorted(glob.glob(os.path.join(ROOT, "assets", "**", "*.yaml"), recursive=True)):
        hints = None  # the indentation of an open hints: list
        for line in open(f, encoding="utf-8"):
            line = line.rstrip("\n")
            m = re.match(r'\s*(?:- )?(?:text|levelDescription): (".*"|[^"].*)$', line)
            if hints is not None:
                item = re.match(r'(\s*)- (".*"|[^"].*)$', line)
                if item and len(item.group(1)) >= hints:
                    m = item
                else:
                    hints = None
            start = re.match(r'(\s*)hints:\s*$', line)
            if start:
                hints = len(start.group(1))
            if not m:
                continue
            v = m.group(m.lastindex)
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
