"""The room's manager "MoveManager": its clips and fade pictures, and the handlers of the
views, the back control, the transition fades and the sound effects that it publishes."""

ORDER = 10

# The navigation buttons, in the order of the game's table of rows.
NAVIGATION = """
AAMigi AAHidari AAIsu1 AAIsu2 AAIsu3 AAIsu4 AATukue1 AATukue2 AATukue3 AADrink1 AADrink2
AADrink3 AADrink4 AADrink5 AADrink6 AAOre AAOre1 AAOre2 AAOre3 AAOre4 AAOrea AAOreb AAOrec
AAOred AAOrepass AADoor AADoorPass AANe AATe AANidan AANekoCap AAANikuPass AAAKakure
AAAKakureopen AAAKan1 AAAKan2 AAATPass AAAPazuru AAAPazuru2 AAAOtana AAAOtanapass AAASara
AAASara1 AAASara2 AAASara3 AAASara4 AAACap AAACap1 AAACap2 AAACap3 AAACap4 AAACap5
AAASaraPass AAADrinkPass AAADrinkPassup AAACapPass AAACapPassup AAABerandatobira AAAPanel
AAAASoto AAAASantyo AAAADesk AAAACofi AAAAHati AAAAPhoto AAAAPhotopass AAAAPhotopassup
AAAANezi AAAANeziopen AAAADroom1 AAAADroom2 AAAAOnofftana AAAACofipass AAAACofipassup
AAAAPhoto2 AAAAPhoto3 AAAABenti AAAABentiD AAAADenkipass AAAADenkipassup AAAAOtanapass2
AAAAOtanapass3 AAAADekopass AAAADekopass2 AAAABa AAAABa2 AAAAKago AAAAANekokan
AAAAANekokanpass AAAAANekokanpassup AAAAAObpass AAAAAEsa AAAAAEsa1 AAAAAEsa2 AAAAAEsa3
AAAAADoor AAAAAJu AAAAALast AAAAABookpass AAAAALastup AAAAAYuka AAAAAYukaopen AAAAALightpass
""".split()

# Sound-effect handler -> clip field; each clip is the sound of the same id.
SOUNDS = {
    "unlock_koukaon": "unlock",
    "open_koukaon": "open",
    "get_koukaon": "get",
    "push1_koukaon": "push1",
    "push2_koukaon": "push2",
    "lastunlock_koukaon": "lastunlock",
    "tetugousi_koukaon": "tetugousi_Oto",
    "gi_koukaon": "Gi_Oto",
    "kusa_koukaon": "Kusa_Oto",
    "kan_koukaon": "Kan_Oto",
    "kisimi_koukaon": "Kisimi_Oto",
    "hineri_koukaon": "Hineri_Oto",
    "kami_koukaon": "Kami_Oto",
    "ki_koukaon": "Ki_Oto",
    "zabuton_koukaon": "Zabuton_Oto",
    "husuma_koukaon": "Husuma_Oto",
    "door_koukaon": "door_Oto",
}

FADE_STEPS = 26
FADE_PICTURES = [f"fade/fade_{k:02d}" for k in range(14)]


def fade_handlers():
    names = ["AAAFADE_0", "AAAFADE2_0"]
    for step in range(1, FADE_STEPS + 1):
        names += [f"FADE_{step}", f"FADE2_{step}"]
    return names


def contribute(scene):
    m = scene.manager("MoveManager", "MoveManager")
    for clip in SOUNDS.values():
        m.fields[clip] = clip
    scene.pictures("MoveManager.Fade_Sp", FADE_PICTURES)
    scene.pictures("MoveManager.Fade2_Sp", FADE_PICTURES)
    scene.publish("MoveManager", ["Display", "YUKA", "PushButtonBack", "AAABack2"])
    scene.publish("MoveManager", NAVIGATION)
    scene.publish("MoveManager", fade_handlers())
    scene.publish("MoveManager", SOUNDS)
