# A developer demo leaves the creature's stored record as it was: with "ZorbDemo" set to "drop" the
# creature out is lifted and let fall again and again (from the third landing on each one is hard
# and costs it friendship), and after a normal quit the defaults file still holds the record it
# held before the demo.
start_session 1280 800
config="$XDG_CONFIG_HOME/kinbloom/defaults.json"
mkdir -p "$(dirname "$config")"
# Without bubbles nothing but the creature is drawn above the floor.
cat >"$config" <<'JSON'
{
    "onboarded": true,
    "faces": false,
    "chatter": false,
    "party.out": "pet",
    "pet.stage": "zapkit",
    "pet.exp": 9000,
    "pet.energy": 0.5,
    "pet.hunger": 0.25,
    "pet.friendship": 150,
    "pet.nature": "Hardy",
    "pet.gender": "♀",
    "pet.shiny": false,
    "pet.hungryMinutes": 0,
    "pet.glowpox": { "$date": 0 },
    "grimlet.glowpox": { "$date": 0 },
    "ZorbDemo": "drop"
}
JSON
# The record's fields as the file holds them, whatever its layout.
record() {
    tr -d ' \n' <"$config" | grep -o '"pet\.\(stage\|exp\|energy\|hunger\|friendship\|nature\|gender\|shiny\|hungryMinutes\|form\|glowpox\)":[^,}]*' | sort
}
before=$(record)
start_kinbloom
kinbloom=${E2E_PIDS[-1]}
# Far above anything the creature does.
background=$(pixel 640 300)

# The summon spot is the middle of the floor: lifted, the creature's body covers a point 170 pt up
# there; fallen, it leaves it to the background.
lifts=0 up=0 began=$SECONDS
while [ $((SECONDS - began)) -lt 16 ]; do
    if [ "$(pixel 640 630)" != "$background" ]; then
        [ $up = 1 ] || lifts=$((lifts + 1))
        up=1
    else
        up=0
    fi
    sleep 0.1
done
[ $lifts -ge 3 ] || fail "the creature was lifted $lifts times in 16 s"

kill "$kinbloom"
wait "$kinbloom" 2>/dev/null || true
after=$(record)
[ "$after" = "$before" ] || fail "the record changed: $(diff <(echo "$before") <(echo "$after") | tr '\n' ' ')"
