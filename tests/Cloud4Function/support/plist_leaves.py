"""Prints every value of each property-list file given, one line per value: path, kind and value.

A second reader for the upload-queue files: its listing must equal the one the application's own reader gives.
"""
import base64
import os
import plistlib
import sys


def leaves(value, path, lines):
    if isinstance(value, dict):
        lines.append(f"{path}\tdictionary\t{len(value)}")
        for key in sorted(value):
            leaves(value[key], f"{path}/{key}", lines)
    elif isinstance(value, list):
        lines.append(f"{path}\tarray\t{len(value)}")
        for index, item in enumerate(value):
            leaves(item, f"{path}/{index}", lines)
    elif isinstance(value, bool):
        lines.append(f"{path}\tboolean\t{'true' if value else 'false'}")
    elif isinstance(value, int):
        lines.append(f"{path}\tinteger\t{value}")
    elif isinstance(value, float):
        lines.append(f"{path}\treal\t{value:.17g}")
    elif isinstance(value, str):
        lines.append(f"{path}\tstring\t{value}")
    elif isinstance(value, bytes):
        lines.append(f"{path}\tdata\t{base64.b64encode(value).decode()}")
    else:
        lines.append(f"{path}\t{type(value).__name__}\t{value}")


for file_path in sys.argv[1:]:
    with open(file_path, "rb") as file:
        root = plistlib.load(file)
    lines = [f"== {os.path.basename(file_path)}"]
    leaves(root, "", lines)
    print("\n".join(lines))
