"""Measuring, levelling and encoding audio with sox, ffmpeg and lame."""

import json
import math
import re
import subprocess

RATE = 48000


def run(args, **kw):
    return subprocess.run(args, check=True, **kw)


def loudness(wav):
    """Integrated loudness (LUFS) of a file, by the EBU R128 meter."""
    r = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i", wav, "-af", "ebur128=peak=true",
                        "-f", "null", "-"], capture_output=True, text=True, check=True)
    summary = r.stderr[r.stderr.rfind("Summary:"):]
    lufs = float(re.search(r"I:\s+(-?[0-9.]+|-inf) LUFS", summary).group(1))
    tp = re.search(r"Peak:\s+(-?[0-9.]+|-inf) dBFS", summary)
    return lufs, float(tp.group(1)) if tp else None


def sample_peak_db(wav):
    r = subprocess.run(["sox", wav, "-n", "stat"], capture_output=True, text=True, check=True)
    amp = float(re.search(r"Maximum amplitude:\s+(-?[0-9.e+-]+)", r.stderr).group(1))
    amp = max(amp, -float(re.search(r"Minimum amplitude:\s+(-?[0-9.e+-]+)", r.stderr).group(1)))
    return 20 * math.log10(max(amp, 1e-9))


def duration(path):
    r = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "json", path],
                       capture_output=True, text=True, check=True)
    return float(json.loads(r.stdout)["format"]["duration"])


def measure_short(wav, tmp):
    """Loudness of a short sound: repeated to several seconds so the meter's
    400 ms blocks see the sound rather than the silence around it."""
    d = duration(wav)
    reps = max(1, int(math.ceil(4.0 / max(d, 0.05))))
    run(["sox", "-R", wav, tmp, "repeat", str(reps - 1)])
    return loudness(tmp)[0]


def level(src, dst, target_lufs, ceiling_db=-1.5, short=False, tmp=None):
    """Gain `src` to the target loudness, never letting the true peak pass
    the ceiling; answers (loudness reached, true peak)."""
    lufs = measure_short(src, tmp) if short else loudness(src)[0]
    _, tpeak = loudness(src)
    gain = target_lufs - lufs
    if tpeak is not None and tpeak + gain > ceiling_db:
        gain = ceiling_db - tpeak
    run(["sox", "-R", src, dst, "gain", "%.2f" % gain])
    return lufs + gain, (tpeak + gain) if tpeak is not None else None


def loudnorm(src, dst, target_lufs, ceiling_db=-1.5):
    """EBU R128 levelling with a true-peak ceiling (ffmpeg's loudnorm, which
    rides the gain gently where a plain gain would clip); for speech."""
    run(["ffmpeg", "-v", "error", "-y", "-i", src, "-af",
         "loudnorm=I=%.1f:TP=%.1f:LRA=9" % (target_lufs, ceiling_db), "-ar", str(RATE), "-c:a", "pcm_s16le", dst])
    return loudness(dst)


def encode_mp3(wav, mp3, kbps, mono=False):
    args = ["lame", "--quiet", "--noreplaygain", "-q", "2", "--cbr", "-b", str(kbps), "--resample", "48"]
    if mono:
        args += ["-m", "m"]
    run(args + [wav, mp3])
