"""Reads a file written by the engine with mido and compares its events with the expected list.

Usage: read_back.py <generator> <work dir> [--alter]
With --alter one expected event is changed first and the run succeeds only when the comparison
notices it: a check that the comparison can fail at all.
"""
import json
import os
import subprocess
import sys

import mido


def events_of(path):
    found = []
    midi = mido.MidiFile(path)
    if midi.type != 1 or midi.ticks_per_beat != 192:
        found.append({"header": [midi.type, midi.ticks_per_beat]})
    for number, track in enumerate(midi.tracks):
        tick = 0
        for message in track:
            tick += message.time
            fields = message.dict()
            fields.pop("time")
            if "data" in fields:
                fields["data"] = list(fields["data"])
            fields["track"] = number
            fields["tick"] = tick
            found.append(fields)
    return found


def main():
    generator, work = sys.argv[1], sys.argv[2]
    alter = "--alter" in sys.argv[3:]
    os.makedirs(work, exist_ok=True)
    midi_path = os.path.join(work, "every-event.mid")
    expected_path = os.path.join(work, "every-event.json")
    subprocess.run([generator, midi_path, expected_path], check=True)
    with open(expected_path) as stream:
        expected = json.load(stream)
    if alter:
        expected[len(expected) // 2]["tick"] += 1
    found = events_of(midi_path)
    if alter:
        if found == expected:
            print("an altered expectation went unnoticed")
            return 1
        print("the altered expectation was noticed")
        return 0
    if found == expected:
        print(f"{len(found)} events read back as written")
        return 0
    for index, (want, got) in enumerate(zip(expected, found)):
        if want != got:
            print(f"event {index}: expected {want}, read {got}")
            break
    print(f"expected {len(expected)} events, read {len(found)}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
