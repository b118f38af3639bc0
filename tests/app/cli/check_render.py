"""Renders a song with quillon-cli and measures the WAV with sox: not silent, the song's length."""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

cli, data = sys.argv[1], Path(sys.argv[2])
with tempfile.TemporaryDirectory() as folder:
    out = Path(folder) / "song.wav"
    run = subprocess.run([cli, "render", str(data / "export-song.qvg"), "-o", str(out)],
                         capture_output=True, text=True)
    if run.returncode == 2 and "SoundFont" in run.stderr:
        print("skipped: " + run.stderr.strip())
        sys.exit(77)
    assert run.returncode == 0, run.stderr
    stat = subprocess.run(["sox", str(out), "-n", "stat"], capture_output=True, text=True).stderr

values = dict((k.strip(), v.strip()) for k, v in re.findall(r"^([^:\n]+):\s*(\S+)", stat, re.M))
length = float(values["Length (seconds)"])
amplitude = float(values["Maximum amplitude"])
# 600 ms + 2 s + 4 s of song and a second for the notes to fade.
assert abs(length - 7.6) < 0.05, length
assert amplitude > 0.05, amplitude
print("render length %.2f s, maximum amplitude %.3f" % (length, amplitude))
