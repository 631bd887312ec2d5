"""The command chamber painting behind the menus."""
def painting():
    return '<svg xmlns="http://www.w3.org/2000/svg" width="360" height="720"><rect width="360" height="720" fill="#0a2a33"/></svg>'
MASTERS = {"opening_command_chamber": (painting, (360, 720))}
