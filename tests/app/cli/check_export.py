"""Exports a song with quillon-cli and reads the file back with mido: the events a song makes."""
import subprocess
import sys
import tempfile
from pathlib import Path

import mido

cli, data = sys.argv[1], Path(sys.argv[2])
with tempfile.TemporaryDirectory() as folder:
    out = Path(folder) / "song.mid"
    subprocess.run([cli, "export", str(data / "export-song.qvg"), "-o", str(out), "--metronome"],
                   check=True)
    midi = mido.MidiFile(str(out))

assert midi.type == 1 and midi.ticks_per_beat == 192, (midi.type, midi.ticks_per_beat)
assert len(midi.tracks) == 3, len(midi.tracks)


def absolute(track):
    tick = 0
    for message in track:
        tick += message.time
        yield tick, message


tempo = [(t, m.tempo) for t, m in absolute(midi.tracks[0]) if m.type == "set_tempo"]
assert tempo == [(0, 600000), (192, 1000000)], tempo
signature = [(t, m.numerator, m.denominator) for t, m in absolute(midi.tracks[0])
             if m.type == "time_signature"]
assert signature[0] == (0, 3, 4), signature

guitar = list(absolute(midi.tracks[1]))
assert guitar[0][1].type == "track_name" and guitar[0][1].name == "Guitar", guitar[0]
setup = [(t, m.type, getattr(m, "program", None), getattr(m, "control", None),
          getattr(m, "value", None)) for t, m in guitar[1:4]]
assert setup == [(0, "program_change", 25, None, None), (0, "control_change", None, 10, 64),
                 (0, "control_change", None, 7, 100)], setup
# The sixth string is tuned down a semitone (tuning 242424242423).
ons = [(t, m.note) for t, m in guitar if m.type == "note_on" and m.velocity > 0]
assert ons == [(0, 64), (0, 60), (0, 55), (0, 52), (0, 48),
               (192, 67), (192, 59), (192, 55), (192, 50), (192, 47), (192, 42),
               (576, 64), (576, 59), (576, 56), (576, 52), (576, 47), (576, 39)], ons
offs = [(t, m.note) for t, m in guitar if m.type == "note_off"]
assert offs[-1] == (1344, 39), offs[-1]

clicks = [(t, m.note, m.channel) for t, m in absolute(midi.tracks[2]) if m.type == "note_on"]
assert midi.tracks[2][0].name == "Metronome"
assert clicks == [(t, 77 if t % 576 == 0 else 76, 9) for t in range(0, 1344, 192)], clicks
print("export events as expected")
