"""Busts for the briefing screens."""
from common import common_defs, master

def scamp_bust():
    return master(common_defs(), [])

def runner_bust():
    return master(common_defs(), [])

MASTERS = {"presentation_scamp": (scamp_bust, 120), "presentation_runner": (runner_bust, 86)}
