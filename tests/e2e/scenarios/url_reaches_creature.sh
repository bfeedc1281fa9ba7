# A kinbloom: URL handed to the running Kinbloom reaches its creature: with the electric line out,
# a second start with kinbloom://celebrate ends at once and the running one's creature celebrates,
# which grows it by a twentieth of its level at once (far more than seconds of living do).
start_session 1280 800
config="$XDG_CONFIG_HOME/kinbloom/defaults.json"
mkdir -p "$(dirname "$config")"
# Level 5 of a cubic curve: 125 to 216 experience, so the celebration adds about 4.5.
cat >"$config" <<'JSON'
{
    "onboarded": true,
    "party.out": "pet",
    "pet.stage": "zibble",
    "pet.exp": 130,
    "pet.glowpox": { "$date": 0 },
    "grimlet.glowpox": { "$date": 0 }
}
JSON
start_kinbloom
exp() { awk -F: '/"pet.exp"/ { gsub(/[ ,]/, "", $2); print $2 }' "$config"; }
# The first decision cycle saves the record; what it holds then is the mark.
wait_for 20 sh -c "grep -q '\"pet.energy\"' '$config'" || fail "the creature's record is never saved"
before=$(exp)

began=$(date +%s%N)
timeout 10 "$KINBLOOM_BIN/kinbloom" kinbloom://celebrate 2>"$E2E_DIR/second.err" || fail "the second start failed"
took=$(( ($(date +%s%N) - began) / 1000000 ))
[ "$took" -lt 3000 ] || fail "the second start took $took ms to end"

grown() { awk -v a="$(exp)" -v b="$before" 'BEGIN { exit !(a - b > 3.5) }'; }
wait_for 20 grown || fail "the creature did not celebrate: experience $before, then $(exp)"
