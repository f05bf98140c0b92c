"""The panels of the command seam's slice: the message shown when a run could not be played.

Run from this folder: python3 panels_seam.py (writes content/ui/dialog_run_failed.json)."""
from panels import *


def run_failed():
    n = "dialog_run_failed"
    return message_panel(n, "\U0001F56F\uFE0F", "ids_seam_run_failed_title", "ids_seam_run_failed_text",
                         [primary_button("Ok", "ids_ui_ok", bottom_band(20, 56, 130, 130), [binding(n, "Close")])])


if __name__ == "__main__":
    write(run_failed())
