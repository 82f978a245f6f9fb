"""The room's advert and review managers: the two rewarded-advert slots "AdmobReward" and
"AdmobReward2" with their advert units, and "ReviewManager" of the end screen's review button.
They play no sounds and find the room's manager by name, so they need no refs; the buttons that
call them (the advert dialog's Watch, the end screen's Rate this game) belong to the parts
that lay out those screens."""

ORDER = 12

# Slot -> the setting that holds its advert unit.
SLOTS = {"AdmobReward": "adUnits.reward", "AdmobReward2": "adUnits.reward2"}


def contribute(scene):
    for name, unit in SLOTS.items():
        m = scene.manager(name, name, sound_source=False)
        m.fields["Android_Reward"] = {"setting": unit}
    scene.manager("ReviewManager", "ReviewManager", sound_source=False)
