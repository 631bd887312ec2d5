"""Debian packages the generators need, and the small helper programs."""

import os
import shutil
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)
CACHE = os.path.join(ART, ".cache")

_updated = False


def _installed(pkg):
    r = subprocess.run(["dpkg-query", "-W", "-f=${Status}", pkg], capture_output=True, text=True)
    return r.returncode == 0 and "install ok installed" in r.stdout


def ensure_packages(pkgs):
    """apt-get installs whichever of `pkgs` is missing (the generators run as root)."""
    global _updated
    missing = [p for p in pkgs if not _installed(p)]
    if not missing:
        return
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    if not _updated:
        subprocess.run(["apt-get", "update"], check=True, env=env, stdout=subprocess.DEVNULL)
        _updated = True
    print("installing: " + " ".join(missing))
    subprocess.run(["apt-get", "install", "-y", "--no-install-recommends"] + missing, check=True, env=env,
                   stdout=subprocess.DEVNULL)


def build_sdl_raster():
    """Compiles tools/sdl_raster.c once into art/.cache and answers its path."""
    src = os.path.join(ART, "tools", "sdl_raster.c")
    exe = os.path.join(CACHE, "sdl_raster")
    os.makedirs(CACHE, exist_ok=True)
    if not os.path.exists(exe) or os.path.getmtime(exe) < os.path.getmtime(src):
        flags = subprocess.run(["sdl2-config", "--cflags", "--libs"], capture_output=True, text=True,
                               check=True).stdout.split()
        subprocess.run(["gcc", "-O2", "-o", exe, src] + flags + ["-lSDL2_image"], check=True)
    return exe


def need(tool):
    path = shutil.which(tool)
    if not path:
        raise SystemExit("missing tool: " + tool)
    return path
