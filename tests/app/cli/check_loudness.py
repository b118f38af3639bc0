"""Renders a dense six-string song at full volume with quillon-cli and measures it with sox: no
sample reaches full scale, and it is within 3 dB of FluidSynth's own command line playing the
exported MIDI file with the same SoundFont."""
import math
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

cli, data = sys.argv[1], Path(sys.argv[2])
song = data / "dense-six-strings.qvg"


def stat(wav, seconds=None):
    trim = ["trim", "0", str(seconds)] if seconds else []
    text = subprocess.run(["sox", str(wav), "-n"] + trim + ["stat"], capture_output=True,
                          text=True).stderr
    return dict((k.strip(), float(v)) for k, v in
                re.findall(r"^([^:\n]+):\s*(-?[0-9.]+)\s*$", text, re.M))


# The SoundFont the program finds when none is configured.
fonts = [Path("/usr/share/sounds/sf2") / name
         for name in ("FluidR3_GM.sf2", "TimGM6mb.sf2", "default-GM.sf2")]
font = next((f for f in fonts if f.is_file()), None)

with tempfile.TemporaryDirectory() as folder:
    ours = Path(folder) / "ours.wav"
    run = subprocess.run([cli, "render", str(song), "-o", str(ours)], capture_output=True,
                         text=True)
    if run.returncode == 2 and "SoundFont" in run.stderr:
        print("skipped: " + run.stderr.strip())
        sys.exit(77)
    assert run.returncode == 0, run.stderr
    mine = stat(ours)
    peak = max(mine["Maximum amplitude"], -mine["Minimum amplitude"])
    print("%s: peak %.3f, RMS %.4f" % (font.name if font else "?", peak,
                                      mine["RMS     amplitude"]))
    assert peak < 0.99, "the render clips: peak %.3f" % peak

    if shutil.which("fluidsynth") is None or font is None:
        print("fluidsynth is not installed: the level is not compared")
        sys.exit(0)
    midi = Path(folder) / "song.mid"
    run = subprocess.run([cli, "export", str(song), "-o", str(midi)], capture_output=True,
                         text=True)
    assert run.returncode == 0, run.stderr
    reference = Path(folder) / "fluidsynth.wav"
    subprocess.run(["fluidsynth", "-ni", "-F", str(reference), str(font), str(midi)],
                   capture_output=True, check=True)
    # FluidSynth renders a longer fade; the same stretch of both is compared.
    theirs = stat(reference, mine["Length (seconds)"])
    difference = 20 * math.log10(mine["RMS     amplitude"] / theirs["RMS     amplitude"])
    print("FluidSynth's command line: peak %.3f, RMS %.4f; the render is %+.1f dB" % (
        max(theirs["Maximum amplitude"], -theirs["Minimum amplitude"]),
        theirs["RMS     amplitude"], difference))
    assert abs(difference) <= 3, "%+.1f dB from FluidSynth's command line" % difference
